#pragma once
// Results of everything that can fail. A function that can fail returns an
// Expected<T>: the value, or an Error saying what went wrong; the caller
// must look at it before taking the value. An engine that reports outcomes
// for the windows and the command line to word gives its own failure type
// as the second parameter (Expected<T, ExtractionFailure>), so a caller
// tells the cases apart by their kind, never by parsing a message.

#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    Error() = default;
    Error(std::string text, int errorNumber = 0)
        : message(std::move(text)), cause(errorNumber) {}

    std::string message;
    // The errno of the system call that failed, for a failure that is one;
    // 0 otherwise.
    int cause = 0;
    // A reader's: the file's headers read, but the data they describe is cut
    // off or corrupt (so it is a damaged file of its kind, not another kind).
    bool damagedData = false;
};

template <typename T, typename E = Error>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// For operations that give nothing back but may fail.
template <typename E>
class [[nodiscard]] Expected<void, E> {
public:
    Expected() = default;
    Expected(E error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& error() const { return error_; }

private:
    E error_{};
    bool failed_ = false;
};

inline Error makeError(std::string message) { return Error{std::move(message)}; }

} // namespace platform

// Propagates a failed Expected to the caller, LibGfx style:
//   MORVANE_TRY(auto header, reader.u32());
//   MORVANE_TRY_VOID(reader.skip(4));
// The caller's own result must take the same error type.
#define MORVANE_CONCAT_INNER(a, b) a##b
#define MORVANE_CONCAT(a, b) MORVANE_CONCAT_INNER(a, b)
#define MORVANE_TRY(declaration, expression)                                                      \
    auto MORVANE_CONCAT(morvane_try_, __LINE__) = (expression);                                    \
    if (!MORVANE_CONCAT(morvane_try_, __LINE__))                                                   \
        return MORVANE_CONCAT(morvane_try_, __LINE__).error();                                     \
    declaration = std::move(MORVANE_CONCAT(morvane_try_, __LINE__)).value()
#define MORVANE_TRY_VOID(expression)                                                               \
    do {                                                                                           \
        if (auto morvane_try_void = (expression); !morvane_try_void)                               \
            return morvane_try_void.error();                                                       \
    } while (false)
