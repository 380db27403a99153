/*
 * Turns a Replay into one line of JSON and reads such text back with its known members checked.
 * Reading goes in passes: the size is bounded first, then a parse that builds nothing finds broken
 * or too deeply nested text, and after that the tree is built and its format number compared. One
 * Reader is handed to the functions that read the sections and keeps the first fault, with its
 * path, in the caller's string. Level and inputs must be read before the end, which is checked
 * against both. Writing and reading share member names and input words, so a change to one side
 * needs the other.
 */
#include "app/player/Replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/player/Sha256.h"
#include "app/player/TilePlace.h"
#include "level/LayoutChoice.h"
#include "level/LevelLoader.h"
#include "platform/TextResources.h"

namespace hexfront {

namespace {

// Read and written in member order, so a replay reads back as it was.
using json = nlohmann::ordered_json;
using ordered = nlohmann::ordered_json;

// ReplayToJson writes this member and ReadReplay looks for it before the others; text without it
// is not taken for a replay at all.
constexpr const char* kFormatKey = "hexfront_replay";
constexpr int kMaxDepth = 8;  // the deepest a replay's JSON goes is 4

// ReadInput compares against these same words, so changing one here alone makes newly written
// replays unreadable. The return after the switch serves a value outside the enum.
const char* KindName(ReplayInput::Kind kind) {
    switch (kind) {
        case ReplayInput::Kind::Press:
            return "press";
        case ReplayInput::Kind::Tile:
            return "tile";
        case ReplayInput::Kind::Button:
            return "button";
    }
    return "?";
}

// Pads with zeros to 16 digits because FromHex64 takes no other length: 255 becomes
// 00000000000000ff. The buffer's 17th char holds the terminating zero.
std::string Hex64(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Reads what Hex64 writes; any other type, length or character gives nothing. Sixteen hex digits
// fill at most 64 bits, so a text of the right length cannot overflow.
std::optional<std::uint64_t> FromHex64(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() != 16) return std::nullopt;
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    // from_chars stops quietly at the first character that is not a hex digit, so the end pointer
    // is compared too. Otherwise 12 followed by a g and 13 more characters would read as 0x12.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Finds where a text stops being JSON, and how deep it nests, without building anything.
class Scan : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Deeper(); }
    bool key(string_t&) override { return true; }
    // The comma lowers the depth and still yields true, which tells the parser to go on.
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override { return --depth_, true; }
    // Keeps the byte position for ReadReplay, which tells a text cut short from a wrong one by it.
    // Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }

    std::optional<std::size_t> errorAt;
    bool tooDeep = false;

private:
    // The outermost object counts as depth 1, so an eighth level passes and a ninth returns false
    // and stops the parse there. That stop is no parse error, hence the flag of its own.
    bool Deeper() {
        if (++depth_ > kMaxDepth) tooDeep = true;
        return !tooDeep;
    }
    int depth_ = 0;
};

// Reads members of one object, naming the path of the first fault.
class Reader {
public:
    // Keeps a reference, so the string must outlive the Reader, and it must be empty at the start
    // or Fail will not write to it.
    explicit Reader(std::string& problem) : problem_(problem) {}

    // Keeps the first fault and drops later ones. It returns false in every case, so a check can
    // report and leave in one statement.
    bool Fail(const std::string& path, const std::string& what) {
        if (problem_.empty()) problem_ = path + ": " + what;
        return false;
    }

    // The pointer leads into the given object and is good only while that tree lives and is not
    // changed. Null means the fault is already noted, so callers just return.
    const json* Member(const json& object, const char* name, const std::string& path) {
        auto it = object.find(name);
        if (it == object.end()) {
            Fail(path, std::string("missing member \"") + name + "\"");
            return nullptr;
        }
        return &*it;
    }

    // Takes whole numbers from low to high, both included, and leaves out untouched on a fault. A
    // number written with a fraction, such as 3.0, is a float to the parser and is refused.
    bool Int(const json& value, const std::string& path, std::int64_t low, std::int64_t high, std::int64_t& out) {
        if (!value.is_number_integer()) return Fail(path, "expected a whole number");
        // Values above INT64_MAX are caught before the signed read, which would wrap them. For the
        // seed, whose range is all of int64, 9223372036854775808 would turn into INT64_MIN and
        // pass.
        const bool aboveAll = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
        const auto v = value.get<std::int64_t>();
        if (aboveAll || v < low || v > high)
            return Fail(path, "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", is " +
                                  value.dump());
        out = v;
        return true;
    }

    // The path gains the member's name, so a bad blue count is reported as end.blue.
    bool IntMember(const json& object, const char* name, const std::string& path, std::int64_t low,
                   std::int64_t high, std::int64_t& out) {
        const json* v = Member(object, name, path);
        return v && Int(*v, path + "." + name, low, high, out);
    }

    // Digests are later compared as plain strings, so one spelling is let through: 63 digits or a
    // single uppercase letter is refused.
    bool Digest(const json& value, const std::string& path, std::string& out) {
        if (!value.is_string()) return Fail(path, "expected a SHA-256 as 64 lowercase hex digits");
        const auto& text = value.get_ref<const std::string&>();
        const bool hex = text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
                             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                         });
        if (!hex) return Fail(path, "expected a SHA-256 as 64 lowercase hex digits");
        out = text;
        return true;
    }

private:
    std::string& problem_;
};

// Takes only the keys of ReplayStoreKeys, though not all of them have to be there; an empty object
// is a valid store. Pairs keep the order of the text.
bool ReadStore(Reader& r, const json& value, Replay& replay) {
    if (!value.is_object()) return r.Fail("store", "expected an object of stored integers");
    for (const auto& [key, v] : value.items()) {
        const auto& keys = ReplayStoreKeys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            return r.Fail("store", "unknown key \"" + key.substr(0, 40) + "\"");
        std::int64_t n = 0;
        // The 32-bit range is what lets the cast to int below keep the value.
        if (!r.Int(v, "store." + key, INT32_MIN, INT32_MAX, n)) return false;
        replay.store.emplace_back(key, static_cast<int>(n));
    }
    return true;
}

// Fills replay.level only when all its members are good. ReadEnd compares its frame with the one
// stored here.
bool ReadLevel(Reader& r, const json& value, Replay& replay) {
    if (!value.is_object()) return r.Fail("level", "expected an object");
    std::int64_t level = 0, layout = 0, frame = 0;
    if (!r.IntMember(value, "level", "level", 1, INT32_MAX, level) ||
        !r.IntMember(value, "layout", "level", 0, kLayoutCount - 1, layout) ||
        !r.IntMember(value, "created_frame", "level", 1, Replay::kMaxFrames, frame))
        return false;
    const json* random = r.Member(value, "random", "level");
    if (!random) return false;
    std::optional<std::uint64_t> state, increment;
    // An array of another size leaves both optionals empty, so the one check below covers a wrong
    // shape, bad hex and an even increment alike.
    if (random->is_array() && random->size() == 2) {
        state = FromHex64((*random)[0]);
        increment = FromHex64((*random)[1]);
    }
    if (!state || !increment || (*increment & 1u) == 0)
        return r.Fail("level.random", "expected the generator's state and odd increment as two strings of 16 hex digits");
    replay.level = {static_cast<int>(level), static_cast<int>(layout), frame, {*state, *increment}};
    return true;
}

// Reads one input, an array whose first item names its kind and whose second is its frame. Faults
// in an item carry its index: a bad frame in the third input is reported at inputs[2][1].
bool ReadInput(Reader& r, const json& value, const std::string& path, ReplayInput& input) {
    if (!value.is_array() || value.empty() || !value[0].is_string())
        return r.Fail(path, "expected [\"press\", frame], [\"tile\", frame, stage, position] or [\"button\", frame, path]");
    const auto& kind = value[0].get_ref<const std::string&>();
    // The item count follows from the word, and 0 marks an unknown one. Checking it before the
    // items are read keeps the indexes below within the array: a tile needs 4, so value[3] exists.
    const std::size_t size = kind == "press" ? 2 : kind == "tile" ? 4 : kind == "button" ? 3 : 0;
    if (size == 0) return r.Fail(path, "unknown input \"" + kind.substr(0, 20) + "\"");
    if (value.size() != size) return r.Fail(path, "\"" + kind + "\" takes " + std::to_string(size) + " items");
    if (!r.Int(value[1], path + "[1]", 1, Replay::kMaxFrames, input.frame)) return false;
    if (kind == "press") {
        input.kind = ReplayInput::Kind::Press;
    } else if (kind == "tile") {
        input.kind = ReplayInput::Kind::Tile;
        std::int64_t stage = 0;
        if (!r.Int(value[2], path + "[2]", 0, 63, stage)) return false;
        input.stage = static_cast<int>(stage);
        const std::optional<int> position = PositionFromJson(value[3]);
        if (!position) return r.Fail(path + "[3]", "expected a tile position 0 to 37, \"red base\" or \"blue base\"");
        input.position = *position;
    } else {
        input.kind = ReplayInput::Kind::Button;
        if (!value[2].is_string() || value[2].get_ref<const std::string&>().empty() ||
            value[2].get_ref<const std::string&>().size() > Replay::kMaxButtonPath)
            return r.Fail(path + "[2]", "expected the button's path, 1 to " +
                                            std::to_string(Replay::kMaxButtonPath) + " characters");
        input.button = value[2].get<std::string>();
    }
    return true;
}

// Appends the inputs in the order of the text and insists that their frames never go back.
bool ReadInputs(Reader& r, const json& value, Replay& replay) {
    if (!value.is_array()) return r.Fail("inputs", "expected an array");
    // Checked before the reserve, so the count in the text cannot ask for more room than
    // kMaxInputs entries.
    if (value.size() > Replay::kMaxInputs)
        return r.Fail("inputs", "holds " + std::to_string(value.size()) + " inputs, more than the " +
                                    std::to_string(Replay::kMaxInputs) + " a replay may");
    replay.inputs.reserve(value.size());
    std::int64_t last = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string path = "inputs[" + std::to_string(i) + "]";
        ReplayInput input;
        if (!ReadInput(r, value[i], path, input)) return false;
        // Equal frames are fine, since one frame can take several inputs: 5, 5, 9 passes and 5, 9,
        // 8 fails at the third. Playing relies on this order, as it walks the list once and takes
        // an input only when its frame is next.
        if (input.frame < last) return r.Fail(path, "its frame comes before the one of the input before it");
        last = input.frame;
        replay.inputs.push_back(std::move(input));
    }
    return true;
}

// Needs replay.level and replay.inputs filled already. Coins may be negative here, while the three
// crowd counts may not.
bool ReadEnd(Reader& r, const json& value, Replay& replay) {
    if (!value.is_object()) return r.Fail("end", "expected an object");
    ReplayEnd end;
    std::int64_t blue = 0, red = 0, defenders = 0, coins = 0;
    if (!r.IntMember(value, "frame", "end", 1, Replay::kMaxFrames, end.frame) ||
        !r.IntMember(value, "blue", "end", 0, INT32_MAX, blue) ||
        !r.IntMember(value, "red", "end", 0, INT32_MAX, red) ||
        !r.IntMember(value, "defenders", "end", 0, INT32_MAX, defenders) ||
        !r.IntMember(value, "coins", "end", INT32_MIN, INT32_MAX, coins))
        return false;
    end.left = {static_cast<int>(blue), static_cast<int>(red), static_cast<int>(defenders)};
    end.coins = static_cast<int>(coins);
    const json* result = r.Member(value, "result", "end");
    if (!result) return false;
    if (!result->is_string() || (*result != "won" && *result != "lost" && *result != "playing"))
        return r.Fail("end.result", "expected \"won\", \"lost\" or \"playing\"");
    end.result = result->get<std::string>();
    const json* digest = r.Member(value, "trace_sha256", "end");
    if (!digest || !r.Digest(*digest, "end.trace_sha256", end.traceSha256)) return false;
    if (end.frame < replay.level.createdFrame) return r.Fail("end.frame", "comes before the level was made");
    // The inputs are in order, so the last one has the highest frame and stands for them all.
    if (!replay.inputs.empty() && replay.inputs.back().frame > end.frame)
        return r.Fail("end.frame", "comes before the last input");
    replay.end = std::move(end);
    return true;
}

}  // namespace

// The list is built at the first call and lives until the program ends, so the reference stays
// good. ReadStore refuses a key that is not in it.
const std::vector<std::string>& ReplayStoreKeys() {
    static const std::vector<std::string> keys = {kLevelTextOfNumberKey, kLevelDataCountKey, "CoinCount",
                                                  "IsSoundEnabled", "IsHapticEnabled"};
    return keys;
}

// Goes through the layouts by number, so the digest depends on their order, names and contents.
// PlayReplay compares it with the one in the replay and plays nothing when they differ.
std::string LevelTextsDigest(const TextResources& resources) {
    Sha256 sha;
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        const std::string name = LevelResourceName(layout);
        // The reason for a failed load is not used: a text that cannot be loaded goes into the
        // digest as missing, so its absence changes the result instead of stopping it.
        std::string problem;
        const std::optional<std::string> text = resources.Load(name, problem);
        // Each text with its name and length, so no two sets of texts run together alike.
        sha.Update(name + "\n" + (text ? std::to_string(text->size()) + "\n" + *text : "missing") + "\n");
    }
    return sha.HexDigest();
}

// Writes without checking bounds; those are applied when the text is read. Members come out in the
// order they are set here.
std::string ReplayToJson(const Replay& replay) {
    ordered store = ordered::object();
    for (const auto& [key, value] : replay.store) store[key] = value;
    ordered inputs = ordered::array();
    for (const ReplayInput& in : replay.inputs) {
        ordered item = ordered::array({KindName(in.kind), in.frame});
        if (in.kind == ReplayInput::Kind::Tile) {
            item.push_back(in.stage);
            // A place that PositionJson gives as a string is written by that name, any other as
            // its plain number; PositionFromJson takes both back.
            const json position = PositionJson(in.position);
            item.push_back(position.is_string() ? ordered(position.get<std::string>()) : ordered(in.position));
        } else if (in.kind == ReplayInput::Kind::Button) {
            item.push_back(in.button);
        }
        inputs.push_back(std::move(item));
    }
    ordered out;
    out[kFormatKey] = Replay::kFormat;
    out["level_texts_sha256"] = replay.levelTextsSha256;
    out["seed"] = replay.seed;
    out["store"] = std::move(store);
    // Braces whose elements are all pairs led by a string make a JSON object. The two hex strings
    // of random are not such pairs, so they become an array, as ReadLevel expects.
    out["level"] = {{"level", replay.level.level},
                    {"layout", replay.level.layout},
                    {"created_frame", replay.level.createdFrame},
                    {"random", {Hex64(replay.level.random.state), Hex64(replay.level.random.increment)}}};
    out["inputs"] = std::move(inputs);
    // Written only for a run that cannot be replayed, so a whole replay has no such member. The
    // end is left out in the same way when there is none.
    if (!replay.complete) out["incomplete"] = true;
    if (replay.end) {
        const ReplayEnd& e = *replay.end;
        out["end"] = {{"frame", e.frame},          {"result", e.result},       {"blue", e.left.blue},
                      {"red", e.left.red},         {"defenders", e.left.defenders}, {"coins", e.coins},
                      {"trace_sha256", e.traceSha256}};
    }
    return out.dump();
}

std::optional<Replay> ReadReplay(const std::string& text, std::string& problem) {
    // A message left from an earlier call would make Reader::Fail keep it in place of the new
    // fault.
    problem.clear();
    if (text.size() > Replay::kMaxTextBytes) {
        problem = "is " + std::to_string(text.size()) + " bytes, more than the " +
                  std::to_string(Replay::kMaxTextBytes) + " a replay may be";
        return std::nullopt;
    }
    // Runs before the tree is built, so text that nests too deeply or breaks off costs no tree.
    Scan scan;
    json::sax_parse(text, &scan);
    if (scan.tooDeep) {
        problem = "is not a replay: its JSON nests deeper than a replay does";
        return std::nullopt;
    }
    if (scan.errorAt) {
        // An error at or past the text's last byte is taken for a text that was cut short.
        const bool early = *scan.errorAt >= text.size();
        problem = early ? "is not a whole replay: the JSON text ends early (was it cut short?)"
                        : "is not JSON: it goes wrong at byte " + std::to_string(*scan.errorAt);
        return std::nullopt;
    }
    // With exceptions turned off a failed parse gives a discarded value, which is checked next
    // together with a root that is no object, such as a bare array.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "is not a replay: expected a JSON object";
        return std::nullopt;
    }
    Reader r(problem);
    auto format = root.find(kFormatKey);
    if (format == root.end() || !format->is_number_integer()) {
        problem = std::string("is not a replay: no \"") + kFormatKey + "\" format number";
        return std::nullopt;
    }
    // Compared before the other members are looked up, so a replay of another format is named as
    // such and not reported for a missing member.
    if (*format != Replay::kFormat) {
        problem = "is a replay of format " + format->dump() + "; this hexfront reads format " +
                  std::to_string(Replay::kFormat);
        return std::nullopt;
    }
    // Anything but a plain false refuses the text, so a Replay returned from here has complete
    // still at true.
    if (auto incomplete = root.find("incomplete"); incomplete != root.end() && *incomplete != false) {
        problem = "is of a run that went on longer than a replay keeps (" + std::to_string(Replay::kMaxInputs) +
                  " inputs): it cannot be played again";
        return std::nullopt;
    }
    Replay replay;
    // All five are looked up before the test; if several are missing, the first in this order is
    // the one named.
    const json* digest = r.Member(root, "level_texts_sha256", "replay");
    const json* seed = r.Member(root, "seed", "replay");
    const json* store = r.Member(root, "store", "replay");
    const json* level = r.Member(root, "level", "replay");
    const json* inputs = r.Member(root, "inputs", "replay");
    if (!digest || !seed || !store || !level || !inputs) return std::nullopt;
    if (!r.Digest(*digest, "level_texts_sha256", replay.levelTextsSha256) ||
        !r.Int(*seed, "seed", INT64_MIN, INT64_MAX, replay.seed) || !ReadStore(r, *store, replay) ||
        !ReadLevel(r, *level, replay) || !ReadInputs(r, *inputs, replay))
        return std::nullopt;
    // The end is optional, but one that is there must be good. Without it the replay is played on
    // to a result.
    if (auto end = root.find("end"); end != root.end() && !ReadEnd(r, *end, replay)) return std::nullopt;
    return replay;
}

}  // namespace hexfront
