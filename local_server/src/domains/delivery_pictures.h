#pragma once

// The pictures a deliverer's phone would send, drawn by the server for the
// demo data and the test route: a signature and photos, as PNG bytes.
#include <string>

namespace zavo::server::delivery {

// A handwritten-looking stroke of the signer's name on white.
std::string signaturePng(const std::string &signer);
// A photo of parcels at a customer's: `caption` written along the bottom;
// `damaged` crosses the front parcel out and tears its corner.
std::string parcelPhotoPng(const std::string &caption, int variant, bool damaged);

} // namespace zavo::server::delivery
