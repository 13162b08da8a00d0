/*
 * Implements Oracle-style text built-ins over UTF-8 by decoding to UTF-32 code points, working on
 * whole characters, and encoding back. Upper and Lower instead rewrite the UTF-8 bytes directly,
 * changing only ASCII letters and the two-byte Latin-1 letters. SUBSTR, INSTR and TRIM count
 * positions in decoded characters, so a multibyte letter counts as one. LIKE decodes pattern and
 * text and matches them with a recursive walk that backtracks only at %.
 */
#include "db/dialect/oracle_text.h"

namespace korva::db::dialect {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: 0xF0 and up three, 0xE0 two, 0xC0
        // one; ASCII and lone bytes 0x80..0xBF give zero.
        const std::size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A lead byte whose sequence would run past the end is kept as one code point, so a
        // cut-off character never reads beyond the text.
        if (extra == 0 || i + extra >= text.size()) {
            out += c;  // ASCII, or a stray byte kept as it is
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte and each continuation byte adds six
        // more. Example: C3 A7 gives 0x03 << 6 | 0x27 = U+00E7.
        char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        for (std::size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // Picks the shortest form by range: one byte below 0x80, two below 0x800, three below
        // 0x10000, otherwise four.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// In Latin-1, capitals À..Þ (except ×) sit 0x20 below their small letters, as in ASCII.
bool isUpperLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
bool isLowerLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

// Works on the UTF-8 bytes, as Upper and Lower run on every row a search scans: the letters
// that change are ASCII and U+00C0..U+00FE, written as 0xC3 and a second byte that differs by
// 0x20 between the cases, like ASCII's.
std::string mapLetters(std::string_view text, bool (*changes)(char32_t), int delta) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        if (byte < 0x80) {
            if (changes(byte)) out[i] = static_cast<char>(byte + delta);
        } else if (byte == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0xBF && changes(0xC0 + (next - 0x80))) {
                out[i + 1] = static_cast<char>(next + delta);
            }
            // Steps over the second byte so it is not looked at again; other non-ASCII bytes pass
            // through one at a time unchanged.
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string oracleUpper(std::string_view text) {
    return mapLetters(text, isLowerLetter, -0x20);
}

std::string oracleLower(std::string_view text) {
    return mapLetters(text, isUpperLetter, 0x20);
}

std::optional<std::string> oracleSubstr(std::string_view text, long long position,
                                        std::optional<long long> length) {
    const std::u32string chars = decodeUtf8(text);
    const auto size = static_cast<long long>(chars.size());
    // Example with the 4 characters of 'ação': position −2 gives start 4 − 2 + 1 = 3, so the rest
    // is 'ão'; position 5 or −5 falls outside 1..4 and gives nullopt, as any position does on an
    // empty text.
    long long start = position == 0 ? 1 : position;
    if (start < 0) start = size + start + 1;
    if (start < 1 || start > size) return std::nullopt;
    long long count = size - start + 1;
    if (length) {
        // A length below 1 gives nullopt; otherwise count is capped at what is left, so a returned
        // string is never empty.
        if (*length < 1) return std::nullopt;
        count = std::min(count, *length);
    }
    return encodeUtf8(std::u32string_view(chars).substr(static_cast<std::size_t>(start - 1),
                                                        static_cast<std::size_t>(count)));
}

long long oracleInstr(std::string_view text, std::string_view search, long long position,
                      long long occurrence) {
    const std::u32string chars = decodeUtf8(text);
    const std::u32string needle = decodeUtf8(search);
    const auto size = static_cast<long long>(chars.size());
    const auto n = static_cast<long long>(needle.size());
    // A zero position, an occurrence below 1 or an empty search returns 0 without scanning.
    if (position == 0 || occurrence < 1 || n == 0) return 0;
    // Compares n characters at the 0-based index at; false wherever the needle would not fit.
    auto matchesAt = [&](long long at) {
        return at >= 0 && at + n <= size &&
               chars.compare(static_cast<std::size_t>(at), static_cast<std::size_t>(n), needle) ==
                   0;
    };
    long long found = 0;
    if (position > 0) {
        // The forward search begins at index position − 1 and counts matches left to right; a
        // start past the end never enters the loop. Example: 'abcabc', 'bc', position 1,
        // occurrence 2 matches at 1 then 4 and returns 5.
        for (long long at = position - 1; at + n <= size; ++at) {
            if (matchesAt(at) && ++found == occurrence) return at + 1;
        }
    } else {
        // A negative position −k starts at index size − k and counts matches right to left, still
        // returning the 1-based start of the match: with 'abcabc', 'bc' and position −1, index 5
        // does not fit and index 4 matches, returning 5.
        for (long long at = size + position; at >= 0; --at) {
            if (matchesAt(at) && ++found == occurrence) return at + 1;
        }
    }
    return 0;
}

std::string oracleTrim(std::string_view text, std::string_view set, TrimSide side) {
    const std::u32string chars = decodeUtf8(text);
    const std::u32string trimSet = decodeUtf8(set);
    // An empty set trims nothing.
    auto inSet = [&](char32_t c) { return trimSet.find(c) != std::u32string::npos; };
    std::size_t begin = 0, end = chars.size();
    // Both and Leading trim the front, Both and Trailing the back; the back loop stops at begin,
    // so a fully trimmed text yields an empty string rather than nullopt.
    if (side != TrimSide::Trailing) {
        while (begin < end && inSet(chars[begin])) ++begin;
    }
    if (side != TrimSide::Leading) {
        while (end > begin && inSet(chars[end - 1])) --end;
    }
    return encodeUtf8(std::u32string_view(chars).substr(begin, end - begin));
}

namespace {

bool likeFrom(const std::u32string& p, std::size_t pi, const std::u32string& t, std::size_t ti,
              std::optional<char32_t> escape) {
    while (pi < p.size()) {
        const char32_t c = p[pi];
        // An escape character makes the next pattern character match literally, even % or _; an
        // escape at the very end of the pattern falls through and is read as an ordinary
        // character.
        if (escape && c == *escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t[ti] != p[pi + 1]) return false;
            pi += 2;
            ++ti;
        } else if (c == U'%') {
            while (pi < p.size() && p[pi] == U'%') ++pi;
            if (pi == p.size()) return true;
            // Tries every split of the remaining text, including the empty rest at k == t.size().
            // Example: 'a%c' against 'abbc' fails at k = 1 and 2 and succeeds at 3.
            for (std::size_t k = ti; k <= t.size(); ++k) {
                if (likeFrom(p, pi, t, k, escape)) return true;
            }
            return false;
        } else if (c == U'_') {
            if (ti >= t.size()) return false;
            ++pi;
            ++ti;
        } else {
            if (ti >= t.size() || t[ti] != c) return false;
            ++pi;
            ++ti;
        }
    }
    // The pattern is used up, so it matches only if the text is too.
    return ti == t.size();
}

}  // namespace

bool oracleLike(std::string_view pattern, std::string_view text, std::optional<char32_t> escape) {
    return likeFrom(decodeUtf8(pattern), 0, decodeUtf8(text), 0, escape);
}

}  // namespace korva::db::dialect
