// The whole content of a file as bytes, for the tools around the programs (tests, the soak, the
// fuzz replays) that compare or feed whole files. A file that cannot be read gives nothing.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform
