#include "app/web/WebStore.h"

#include <emscripten.h>

#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace hexfront {

namespace {

// Every stored value as one JSON object; null when the storage throws.
EM_JS(char*, hexfront_storage_read_all, (), {
    try {
        var out = {};
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            if (k === null || k.indexOf('hexfront.') !== 0) continue;
            var v = localStorage.getItem(k);
            var n = Number(v);
            if (typeof v === 'string' && Number.isSafeInteger(n) && String(n) === v) out[k.substring(9)] = n;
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

EM_JS(int, hexfront_storage_write, (const char* key, int value), {
    try {
        localStorage.setItem('hexfront.' + UTF8ToString(key), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

WebStore::WebStore() {
    char* text = hexfront_storage_read_all();
    if (!text) return;
    readable_ = true;
    nlohmann::json all = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::free(text);
    if (!all.is_object()) return;
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!it.value().is_number_integer()) continue;
        auto v = it.value().get<long long>();
        if (v < INT_MIN || v > INT_MAX) continue;
        values_[it.key()] = static_cast<int>(v);
    }
}

int WebStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void WebStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    hexfront_storage_write(key.c_str(), value);  // a throwing storage keeps the value in memory only
    if (onWrite) onWrite(key, value);
}

}  // namespace hexfront
