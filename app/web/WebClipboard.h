// WebClipboard: the page's clipboard. It writes through the asynchronous clipboard interface and,
// where a browser refuses that (no permission, an old browser), through a hidden text field and
// the copy command; the text also goes to the console and stays on Module.lastCopiedText.
#pragma once

#include "platform/Services.h"

namespace hexfront {

class WebClipboard : public Clipboard {
public:
    void Copy(const std::string& text) override;
};

}  // namespace hexfront
