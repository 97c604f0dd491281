// Keyboard commands: single typed characters become command codes in n; Escape quits.
#include "app/tovan_kidney.h"

namespace tovan {
namespace {

// The command keys, as the caption lists them.
struct KeyCommand {
  char16_t character;
  int code;  // written to n; the stepping rules apply it at the top of the next cycle
};
constexpr KeyCommand kKeyCommands[] = {
    // character  code
    {u'-', -1},  // run backward
    {u'+', 3},   // run forward
    {u',', 3},   // run forward
    {u'/', -2},  // step back, or halt if running
    {u'*', 2},   // step forward, or halt if running
    {u' ', 2},   // step forward, or halt if running
    {u'.', 2},   // step forward, or halt if running
};

}  // namespace

void TovanKidney::Picture1_KeyPress(char16_t& key_code) {
  if (key_code == kEscape) {
    Check(platform_.ClearWindow());
    platform_.EndProgram();
  }
  // Every other character matches no row and changes nothing.
  for (const KeyCommand& command : kKeyCommands) {
    if (key_code == command.character) n = command.code;
  }
}

}  // namespace tovan
