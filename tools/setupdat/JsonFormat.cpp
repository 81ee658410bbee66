/*
 * Lays out JSON recursively: Format tries to put a container on one line through AllPlain and
 * Inline, and otherwise breaks it and calls itself for each member with two more spaces of indent.
 * The text is gathered in one string handed down by reference, and FormatJson ends it with a
 * newline.
 */
#include "JsonFormat.h"

#include <algorithm>

namespace velmo {

namespace {

// A one-line object is at most this long, so that the line stays readable.
constexpr std::size_t MaxInlineObject = 60;

bool AllPlain(const TJson& json)
{
    return std::all_of(json.begin(), json.end(), [](const TJson& item) { return item.is_primitive(); });
}

std::string Inline(const TJson& json)
{
    std::string out;
    if (json.is_array()) {
        out = "[";
        for (std::size_t i = 0; i < json.size(); ++i)
            out += (i ? ", " : "") + json[i].dump();
        return out + "]";
    }
    out = "{";
    bool first = true;
    for (const auto& item : json.items()) {
        // Dumping the key as a JSON string gives it its quotes and escapes.
        out += (first ? "" : ", ") + TJson(item.key()).dump() + ": " + item.value().dump();
        first = false;
    }
    return out + "}";
}

void Format(const TJson& json, const std::string& indent, std::string& out)
{
    // An empty container ends here too, as [] or {}, so the loops below have at least one member.
    if (json.is_primitive() || json.empty()) {
        out += json.dump();
        return;
    }
    if (AllPlain(json)) {
        std::string line = Inline(json);
        // Only objects are held to the limit; an array of plain values stays on one line at any
        // length. {"columns": 3, "rows": 4} has 25 characters and fits. Neither the indent nor the
        // key before it counts.
        if (json.is_array() || line.size() <= MaxInlineObject) {
            out += line;
            return;
        }
    }
    const std::string inner = indent + "  ";
    bool first = true;
    if (json.is_array()) {
        out += "[";
        for (const auto& item : json) {
            out += (first ? "\n" : ",\n") + inner;
            Format(item, inner, out);
            first = false;
        }
        out += "\n" + indent + "]";
        return;
    }
    out += "{";
    for (const auto& item : json.items()) {
        out += (first ? "\n" : ",\n") + inner + TJson(item.key()).dump() + ": ";
        Format(item.value(), inner, out);
        first = false;
    }
    out += "\n" + indent + "}";
}

} // namespace

std::string FormatJson(const TJson& json)
{
    std::string out;
    Format(json, "", out);
    return out + "\n";
}

} // namespace velmo
