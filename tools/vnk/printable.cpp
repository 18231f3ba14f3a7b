#include "printable.h"

#include <cstdint>

namespace vnk::tool {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
}

// The length of the well-formed UTF-8 sequence at the start of `text` and the character it
// encodes, or 0 when it is not one (overlong forms and surrogates included).
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    std::uint32_t minimum;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, minimum = 0x80, character = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, minimum = 0x800, character = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, minimum = 0x10000, character = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        character = character << 6 | (byte(i) & 0x3f);
    }
    if (character < minimum || character > 0x10ffff) return 0;
    if (character >= 0xd800 && character <= 0xdfff) return 0;
    return length;
}

// Characters that end a line on some terminals (U+2028, U+2029) or reorder the text after them
// (the bidirectional embeddings, overrides and isolates).
bool MovesText(std::uint32_t character) {
    return (character >= 0x2028 && character <= 0x202e) ||
           (character >= 0x2066 && character <= 0x2069);
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
    for (const char byte : bytes)
        AppendHex(out, static_cast<unsigned char>(byte));
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t character = 0;
        const std::size_t length = c >= 0x80 ? Utf8Sequence(text.substr(i), character) : 1;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (length > 0 && MovesText(character)) {
            AppendHexBytes(out, text.substr(i, length));
            i += length;
            continue;
        } else if (c < 0x20 || c == 0x7f || length == 0 || (c >= 0x80 && character < 0xa0)) {
            // The C1 controls (U+0080..U+009F) act as commands on some terminals.
            AppendHex(out, c);
        } else {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        ++i;
    }
    return out;
}

}  // namespace vnk::tool
