// The least any extraction can do: for each size read from standard input,
// create a new file of that size in FOLDER with one exclusive create, one
// write and one close; then sync the folder once.
//   bench_bare_writes FOLDER < sizes

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_bare_writes FOLDER < sizes\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; std::cin >> size;)
        sizes.push_back(size);
    std::size_t largest = 0;
    for (const std::size_t size : sizes)
        largest = std::max(largest, size);
    const std::vector<char> bytes(largest, 'x');
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string path = folder + "/f" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), sizes[i]) != static_cast<ssize_t>(sizes[i])) {
            std::perror(path.c_str());
            return 1;
        }
        ::close(fd);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
    return 0;
}
