#pragma once
// X's own reports of the pointer as SDL passes them on, where the platform reads them (X11):
// through the platform's filter, then its translation.

#include <deque>

#include "platform/events/event_translator.h"
#include "tests/fuzz/event_list.h"
#include "tests/fuzz/reference_model.h"

namespace tovan::fuzz {

// Whether the platform reads X's messages here (built for X11).
bool XReportsRead();

// The report a kXEnter, kXLeave or kXPress step makes, for the model.
SystemReport ReportOf(const Step& step);

// The step's X event as SDL's message, translated where the platform's filter keeps it.
void TranslateXReport(const Step& step, EventTranslator& translator, std::deque<Event>* out);

// X's message read as the platform reads it, for the scripted window that the translator asks;
// nothing where the platform is built without X11.
PointerReport ReadXReport(const SDL_SysWMmsg& msg);

}  // namespace tovan::fuzz
