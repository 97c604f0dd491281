#pragma once
// The event lists of corpus/, compiled in.

#include <vector>

namespace tovan::fuzz {

struct CorpusList {
  const char* name;  // its file's
  const char* text;  // event_list.h's text form
};
extern const std::vector<CorpusList> kCorpus;

}  // namespace tovan::fuzz
