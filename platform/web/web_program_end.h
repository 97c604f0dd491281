#pragma once
// The show's end in the browser: a page stays where a process would end, so the window's place
// says that the show has ended and how to start it again, and nothing of the program runs on.

namespace tovan {

// Ends the show on the page. Never returns.
[[noreturn]] void EndShowOnPage();

}  // namespace tovan
