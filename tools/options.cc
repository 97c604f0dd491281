/*
 * Turns the command line into an Options value, or into one error message. ParseOptions walks the
 * arguments once, with ParseNumber and ParseList checking the numeric ones, and judges
 * combinations only after the loop, so the order of options does not matter there. On failure
 * *options may be partly filled.
 */
#include "tools/options.h"

#include <sstream>

#include "tools/sequence.h"

namespace tovan::render {
namespace {

// stoi throws on text without a leading number or beyond int, and stops quietly at trailing
// characters. Comparing used with the length therefore rejects "3x", which would otherwise pass as
// 3.
bool ParseNumber(const std::string& text, int lo, int hi, int* value) {
  std::size_t used = 0;
  try {
    *value = std::stoi(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && *value >= lo && *value <= hi;
}

// Appends to *slides, so a repeated --only adds to the earlier list, and duplicates are kept. An
// empty item, as in "3,,5", fails in ParseNumber.
bool ParseList(const std::string& text, std::vector<int>* slides) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int n;
    if (!ParseNumber(item, 1, kSlideCount, &n)) return false;
    slides->push_back(n);
  }
  return !slides->empty();
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  bool have_dir = false, chose_slides = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option given last without its value matches no branch below and ends as an unexpected
    // argument.
    bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      options->out_dir = argv[++i];
      chose_slides = true;
    } else if (arg == "--only" && has_value) {
      chose_slides = true;
      if (!ParseList(argv[++i], &options->slides)) {
        *error = "--only wants slide numbers 1..24 separated by commas";
        return false;
      }
    } else if (arg == "--sheet" && has_value) {
      options->sheet = argv[++i];
      chose_slides = true;
    } else if (arg == "--icons" && has_value) {
      options->icons_dir = argv[++i];
      if (options->icons_dir.empty()) {
        *error = "--icons wants a directory";
        return false;
      }
    } else if (arg == "--threads" && has_value) {
      if (!ParseNumber(argv[++i], 1, 64, &options->threads)) {
        *error = "--threads wants a number 1..64";
        return false;
      }
    } else if (!arg.empty() && arg[0] != '-' && !have_dir) {
      options->out_dir = arg;
      have_dir = chose_slides = true;
    } else {
      *error = "unexpected argument: " + arg;
      return false;
    }
  }
  if (!options->icons_dir.empty() && chose_slides) {
    *error = "--icons renders no slides: it takes no slide directory, --out, --only or --sheet";
    return false;
  }
  // The default list must be filled in before the --sheet check, which counts its entries.
  if (options->slides.empty()) {
    for (int n = 1; n <= kSlideCount; ++n) options->slides.push_back(n);
  }
  if (!options->sheet.empty() && options->slides.size() != kSlideCount) {
    *error = "--sheet needs all 24 slides";
    return false;
  }
  return true;
}

}  // namespace tovan::render
