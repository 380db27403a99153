#include "app/web/WebStore.h"

#include <emscripten.h>

#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace hexfront {

namespace {

// Every stored value of ours, {"values": {key: number}, "bad": count of values that are not
// plain integers}; null when the storage throws.
EM_JS(char*, hexfront_storage_read_all, (), {
    try {
        var out = {values: {}, bad: 0};
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            if (k === null || k.indexOf('hexfront.') !== 0) continue;
            var v = localStorage.getItem(k);
            var n = Number(v);
            if (typeof v === 'string' && Number.isSafeInteger(n) && String(n) === v) out.values[k.substring(9)] = n;
            else out.bad += 1;
        }
        var s = JSON.stringify(out);
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

// Writes a JSON object of keys and values in one call, first removing every key of ours that
// it does not hold when clear is set. Returns "" or why it failed (malloc'd). Its empty strings
// are "": '' in a macro's argument is an empty character constant, which the compiler warns of.
EM_JS(char*, hexfront_storage_write, (const char* json, int clear), {
    var why = "";
    try {
        var values = JSON.parse(UTF8ToString(json));
        if (clear) {
            var stale = [];
            for (var i = 0; i < localStorage.length; i++) {
                var k = localStorage.key(i);
                if (k !== null && k.indexOf('hexfront.') === 0 && !(k.substring(9) in values)) stale.push(k);
            }
            for (var j = 0; j < stale.length; j++) localStorage.removeItem(stale[j]);
        }
        for (var key in values) localStorage.setItem('hexfront.' + key, String(values[key]));
    } catch (e) {
        why = String((e && e.name) || 'the storage refused') + ': ' + String((e && e.message) || "");
    }
    var n = lengthBytesUTF8(why) + 1;
    var p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
});

std::string Take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

}  // namespace

WebStore::WebStore() {
    char* text = hexfront_storage_read_all();
    if (!text) {
        loadProblem_ = "the page's storage cannot be read";
        return;
    }
    const nlohmann::json read = nlohmann::json::parse(Take(text), nullptr, /*allow_exceptions=*/false);
    const auto stored = read.is_object() ? read.find("values") : read.end();
    if (stored == read.end() || !stored->is_object()) {
        loadProblem_ = "the page's storage cannot be read";
        return;
    }
    std::map<std::string, int> values;
    bool corrupted = read.value("bad", 0) != 0;
    for (auto it = stored->begin(); it != stored->end() && !corrupted; ++it) {
        const auto n = it.value().get<long long>();
        if (n < INT_MIN || n > INT_MAX) corrupted = true;
        values[it.key()] = static_cast<int>(n);
    }
    if (corrupted) {
        loadProblem_ = "a stored value is not a 32-bit integer";
        clearFirst_ = true;
        return;
    }
    values_ = std::move(values);
}

std::string WebStore::Persist(const std::map<std::string, int>& all,
                              const std::vector<StoreWrite>& written) {
    nlohmann::json json = nlohmann::json::object();
    if (clearFirst_)
        for (const auto& [key, value] : all) json[key] = value;
    else
        for (const auto& [key, value] : written) json[key] = value;
    const std::string why =
        Take(hexfront_storage_write(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                                    clearFirst_ ? 1 : 0));
    if (why.empty()) clearFirst_ = false;
    return why;
}

}  // namespace hexfront
