#pragma once
// Reading another process's figures from Linux's /proc.

#include <sys/types.h>

#include <fstream>
#include <string>

namespace bench {

// The number after `field` ("VmHWM:", "syscw:") in /proc/PID/<file>; -1 if it is missing.
inline long ProcField(pid_t pid, const char* file, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

// The lines of /proc/PID/maps that hold `name` (a memfd's, say): the mappings of it there are.
inline int ProcMappings(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(name) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace bench
