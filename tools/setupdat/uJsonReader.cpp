/*
 * Parses JSON text while following the parser's events, so that input nested too deep or with a
 * repeated key is refused with its place in the text's structure. The parse callback drives a
 * stack of frames: a start event pushes one, a key is noted in the top one, and an end event pops
 * it.
 */
#include "uJsonReader.h"

#include <set>
#include <vector>

namespace {

// Where the parser stands: one frame per open array or object.
class TJsonPath {
public:
    // The path of the value the parser is at.
    std::string Current() const
    {
        // With an object at key "buttons" holding an array at index 2, this gives "/buttons/2";
        // with no frames open it gives an empty path.
        std::string path;
        for (const auto& frame : frames)
            path += "/" + (frame.array ? std::to_string(frame.index) : Escaped(frame.key));
        return path;
    }

    void Open(bool array)
    {
        // Tested before the push, so 32 levels may be open and the 33rd fails.
        if (frames.size() >= MaxJsonDepth)
            throw EJsonError(Current(), "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        frames.push_back({array, 0, {}, {}});
    }

    void Close()
    {
        frames.pop_back();
        // A closed array or object is itself an element of its parent, whose index has to move on
        // too.
        ValueDone();
    }

    void Key(const std::string& key)
    {
        auto& frame = frames.back();
        frame.key = key;
        if (!frame.keys.insert(key).second)
            throw EJsonError(Current(), "given twice in one object");
    }

    void ValueDone()
    {
        if (!frames.empty() && frames.back().array)
            ++frames.back().index;
    }

private:
    // A key as a JSON pointer writes it.
    static std::string Escaped(const std::string& key)
    {
        std::string escaped;
        // "a/b~c" becomes "a~1b~0c", which keeps a slash inside a key apart from the separators.
        for (char c : key)
            escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return escaped;
    }

    struct TFrame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<TFrame> frames;
};

} // namespace

TJson ParseProjectJson(const std::string& text)
{
    if (text.size() > MaxJsonBytes)
        throw EJsonError("", "a project's JSON may hold at most " + std::to_string(MaxJsonBytes >> 20) + " MiB");
    TJsonPath path;
    auto watch = [&](int, TJson::parse_event_t event, TJson& parsed) {
        switch (event) {
        case TJson::parse_event_t::object_start: path.Open(false); break;
        case TJson::parse_event_t::array_start: path.Open(true); break;
        case TJson::parse_event_t::object_end:
        case TJson::parse_event_t::array_end: path.Close(); break;
        case TJson::parse_event_t::key: path.Key(parsed.get<std::string>()); break;
        case TJson::parse_event_t::value: path.ValueDone(); break;
        }
        // Returning false would make the parser drop the value from the tree.
        return true;
    };
    return TJson::parse(text, watch);
}
