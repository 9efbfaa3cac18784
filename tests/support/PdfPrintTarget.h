// Printing to a PDF file of the test's own while the object lives: ZQW_PRINT_TO names the file,
// and the printer has the stand-in's default resolution and paper (ZQW_PRINT_DPI and
// ZQW_PRINT_PAPER cleared). The environment is put back and the file removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ScopedEnv.h"

class PdfPrintTarget {
 public:
  // `name` tells the test programs' files apart in the temporary folder.
  explicit PdfPrintTarget(const std::string& name)
      : pdf_(std::filesystem::temp_directory_path() / ("zqw-" + name + "-" + std::to_string(::getpid()) + ".pdf")),
        target_("ZQW_PRINT_TO", pdf_.c_str()),
        dpi_("ZQW_PRINT_DPI", nullptr),
        paper_("ZQW_PRINT_PAPER", nullptr) {}
  ~PdfPrintTarget() {
    std::error_code ignored;
    std::filesystem::remove(pdf_, ignored);
  }
  PdfPrintTarget(const PdfPrintTarget&) = delete;
  PdfPrintTarget& operator=(const PdfPrintTarget&) = delete;

  const std::filesystem::path& path() const { return pdf_; }

 private:
  std::filesystem::path pdf_;
  ScopedEnv target_, dpi_, paper_;
};
