#pragma once
// The kinds of picture the program reads. What a file holds is told by its
// bytes (the picture registry's recognisers): a name can lie (a PNG saved as
// .ico, a JPEG named .png), the bytes cannot.

namespace platform {

enum class PictureFormat { unknown, bmp, jpeg, png, gif, wmf, svg, ico, cur };

} // namespace platform
