/*
 * Hands the copied text first to the base class and then to a JavaScript function that puts it on
 * the browser's clipboard.
 */
#include "app/web/WebClipboard.h"

#include <emscripten.h>

namespace hexfront {

namespace {

EM_JS(void, hexfront_copy_text, (const char* text), {
    var s = UTF8ToString(text);
    Module.lastCopiedText = s;
    console.log('hexfront copied ' + s);
    function byCommand() {
        var field = document.createElement('textarea');
        field.value = s;
        field.setAttribute('readonly', 'readonly');
        field.style.cssText = 'position:fixed;left:-9999px;top:0';
        document.body.appendChild(field);
        field.select();
        try { document.execCommand('copy'); } catch (e) {}
        document.body.removeChild(field);
    }
    try {
        // The browser can refuse in two ways: a rejected promise goes to catch(byCommand), while a
        // throw from the call itself lands in the outer catch, which runs the same fallback.
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(s).catch(byCommand);
        else byCommand();
    } catch (e) {
        byCommand();
    }
});

}  // namespace

void WebClipboard::Copy(const std::string& text) {
    Clipboard::Copy(text);
    hexfront_copy_text(text.c_str());
}

}  // namespace hexfront
