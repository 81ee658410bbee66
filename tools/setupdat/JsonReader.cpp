#include "JsonReader.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velmo {

namespace {

// Builds the parsed value from the parser's events in one pass: each value is appended where it
// goes (keys are known unique before they are added, so no object is searched), and the caps are
// checked as the text is read, before what exceeds them is built. Time and memory grow with the
// text's length only.
class TProjectJsonBuilder {
public:
    using TNumberInteger = TJson::number_integer_t;
    using TNumberUnsigned = TJson::number_unsigned_t;
    using TNumberFloat = TJson::number_float_t;
    using TString = TJson::string_t;
    using TBinary = TJson::binary_t;

    // NOLINTNEXTLINE(bugprone-exception-escape): an empty value and an empty vector throw nothing
    TProjectJsonBuilder() = default;
    ~TProjectJsonBuilder() = default;
    TProjectJsonBuilder(const TProjectJsonBuilder&) = delete;
    TProjectJsonBuilder& operator=(const TProjectJsonBuilder&) = delete;

    TJson Take() { return std::move(root); }

    bool null() { return Add(TJson(nullptr)); }
    bool boolean(bool value) { return Add(TJson(value)); }
    bool number_integer(TNumberInteger value) { return Add(TJson(value)); }
    bool number_unsigned(TNumberUnsigned value) { return Add(TJson(value)); }
    bool number_float(TNumberFloat value, const TString&) { return Add(TJson(value)); }
    bool string(TString& value) { return Add(TJson(std::move(value))); }
    bool binary(TBinary& value) { return Add(TJson::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(TJson::object()); }
    bool start_array(std::size_t) { return Open(TJson::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(TString& key)
    {
        TFrame& frame = frames.back();
        frame.Key = std::move(key);
        if (frame.Keys.size() >= MaxJsonFields)
            throw EJsonError(Current(),
                             "an object of a project has at most " + std::to_string(MaxJsonFields) + " fields");
        if (!frame.Keys.insert(frame.Key).second)
            throw EJsonError(Current(), "given twice in one object");
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        // The parser's own exception, as TJson::parse would throw it.
        if (const auto* syntax = dynamic_cast<const TJson::parse_error*>(&error))
            throw *syntax;
        if (const auto* range = dynamic_cast<const TJson::out_of_range*>(&error))
            throw *range;
        throw EJsonError(Current(), error.what());
    }

private:
    struct TFrame {
        TJson* Value; // the open array or object, in its parent (which does not grow meanwhile)
        std::size_t Index = 0;
        std::string Key;
        std::unordered_set<std::string> Keys;
    };

    // The path of the value the parser is at, as a JSON pointer writes it.
    std::string Current() const
    {
        std::string path;
        for (const auto& frame : frames) {
            path += '/';
            if (frame.Value->is_array()) {
                path += std::to_string(frame.Index);
                continue;
            }
            for (char c : frame.Key)
                path += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        }
        return path;
    }

    // Puts a value where the parser is; the place it took. An array's index moves on once the
    // value is complete (Done).
    TJson* Place(TJson&& value)
    {
        if (++values > MaxJsonValues)
            throw EJsonError(Current(),
                             "a project's JSON may hold at most " + std::to_string(MaxJsonValues) + " values in all");
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        TFrame& frame = frames.back();
        if (frame.Value->is_array()) {
            auto& items = frame.Value->get_ref<TJson::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // Appended, not looked up: the key is known to be new. A member's key is constant, so the
        // vector would copy its members, values and all, when it grows: it grows here, moving them.
        using TMembers = std::vector<std::pair<const std::string, TJson>>;
        auto& members = static_cast<TMembers&>(frame.Value->get_ref<TJson::object_t&>());
        if (members.size() == members.capacity()) {
            TMembers grown;
            grown.reserve(std::max<std::size_t>(4, members.size() * 2));
            for (auto& member : members)
                grown.emplace_back(member.first, std::move(member.second));
            members.swap(grown);
        }
        members.emplace_back(frame.Key, std::move(value)); // the key stays for the paths below
        return &members.back().second;
    }

    void Done()
    {
        if (!frames.empty() && frames.back().Value->is_array())
            ++frames.back().Index;
    }

    bool Add(TJson&& value)
    {
        Place(std::move(value));
        Done();
        return true;
    }

    bool Open(TJson&& container)
    {
        if (frames.size() >= MaxJsonDepth)
            throw EJsonError(Current(), "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        TJson* placed = Place(std::move(container));
        frames.push_back({placed, 0, {}, {}});
        return true;
    }

    bool Close()
    {
        frames.pop_back();
        Done();
        return true;
    }

    TJson root;
    std::vector<TFrame> frames;
    std::size_t values = 0;
};

} // namespace

TJson ParseProjectJson(const std::string& text)
{
    if (text.size() > MaxJsonBytes)
        throw EJsonError("", "a project's JSON may hold at most " + std::to_string(MaxJsonBytes >> 20) + " MiB");
    TProjectJsonBuilder builder;
    TJson::sax_parse(text, &builder);
    return builder.Take();
}

} // namespace velmo
