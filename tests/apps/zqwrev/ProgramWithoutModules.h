// The command-line program copied into a tree laid out as the build's (apps/zqwrev/zqwrev, with
// lib/ beside apps/) whose library folder is empty: a program holding our libraries then finds
// none of the modules it loads (the drawing library, the server plugin), as when they were
// not installed.
#pragma once

#include <filesystem>
#include <string>

// The copy's path below `folder`; empty when it could not be made.
inline std::string ProgramWithoutModules(const std::filesystem::path& folder, const std::string& program) {
  std::error_code error;
  const std::filesystem::path copy = folder / "apps" / "zqwrev" / "zqwrev";
  std::filesystem::create_directories(copy.parent_path(), error);
  std::filesystem::create_directories(folder / "lib", error);
  if (error) return "";
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, error);
  return error ? "" : copy.string();
}
