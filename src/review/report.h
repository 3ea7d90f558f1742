// A car set as a web page: OUTDIR/index.html with every picture beside it
// as a PNG file, for a user who wants to see what a shared car set holds
// before installing it. Plain HTML and CSS, readable on a phone, a large
// screen and on paper.
#pragma once

#include <string>

#include "carset/carset.h"
#include "platform/message_id.h"

namespace vk {

constexpr const char* kReportPageName = "index.html";

// Writes the report into `folder` (made when missing), the page under
// `pageName`, one picture at a time. On failure the files it wrote are
// removed again and the message to show is returned.
MessageId WriteCarSetReport(const CarSet& carSet, const std::string& folder,
                            const std::string& pageName = kReportPageName);

// `utf8` with the characters that mean something in HTML written as
// entities, so that user data (team names, the information text) is shown
// as it is and never read as markup.
std::string HtmlEscaped(const std::string& utf8);

}  // namespace vk
