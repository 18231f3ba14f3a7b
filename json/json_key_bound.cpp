/*
 * Scans JSON text once, without parsing it, for the first overlong object key. A stack of open
 * containers and one flag tell a key from a string value: a string is a key only right after '{'
 * or after a comma inside an object.
 */
#include "json_key_bound.h"

#include <vector>

namespace vnk::json {

std::size_t TextBeforeLongKey(std::string_view text) {
    // Whether each open container is an object, and whether the next string there is a key.
    std::vector<bool> objects;
    bool keyNext = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '{':
                objects.push_back(true);
                keyNext = true;
                break;
            case '[':
                objects.push_back(false);
                keyNext = false;
                break;
            case '}':
            case ']':
                if (!objects.empty()) objects.pop_back();
                keyNext = false;
                break;
            case ',':
                keyNext = !objects.empty() && objects.back();
                break;
            case '"': {
                const std::size_t start = i + 1;
                std::size_t end = start;
                while (end < text.size() && text[end] != '"')
                    end += text[end] == '\\' ? 2 : 1;
                // Length counts raw bytes, escapes included. For {"xxx... with a 50-byte key,
                // start is 2 and the result is 42, which keeps 40 of the key's bytes.
                if (keyNext && end - start > kMaxQuotedKeyBytes)
                    return start + kMaxQuotedKeyBytes + 1;
                keyNext = false;
                i = end;
                break;
            }
            default:
                break;
        }
    }
    return std::string_view::npos;
}

}  // namespace vnk::json
