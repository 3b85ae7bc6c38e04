/*
 * Wraps text by cutting it at '\n' into paragraphs, each paragraph into tokens (a space, a CJK
 * character or a word), and feeding these to a LineBuilder, which closes a line when the next
 * token would pass the width. Tokens are views into the caller's text; the finished lines are
 * copies. SequenceLength keeps the cuts on character boundaries. StripMarkup is a separate pass
 * that Wrap does not run, so tags left in the text are measured like words.
 */
#include "engine/sdl/SdlTextLayout.h"

#include <array>

namespace engine {

namespace {

// The piece must be a non-empty cut by SequenceLength, which has already checked the continuation
// bytes. The bytes E4 B8 AD give 0x4000 | 0xe00 | 0x2d = 0x4e2d. A malformed byte comes alone and
// gives its own value, below 0x2e80, so it counts as part of a word.
uint32_t CodePoint(std::string_view piece) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(piece[i])); };
    switch (piece.size()) {
        case 2:
            return ((byte(0) & 0x1f) << 6) | (byte(1) & 0x3f);
        case 3:
            return ((byte(0) & 0x0f) << 12) | ((byte(1) & 0x3f) << 6) | (byte(2) & 0x3f);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3f) << 12) | ((byte(2) & 0x3f) << 6) | (byte(3) & 0x3f);
        default:
            return byte(0);
    }
}

// Ideographs, kana, hangul and the full-width forms: a line may break on either side of each.
bool BreaksAround(std::string_view piece) { return CodePoint(piece) >= 0x2e80; }

bool IsSpace(std::string_view piece) { return piece == " " || piece == "\t"; }

// Spaces, single CJK characters and runs of other characters.
std::vector<std::string_view> Tokens(std::string_view paragraph) {
    std::vector<std::string_view> tokens;
    // npos means that no word is open. "ab 中c" gives "ab", " ", "中" and "c".
    size_t wordStart = std::string_view::npos;
    for (size_t i = 0; i < paragraph.size();) {
        const size_t length = SdlTextLayout::SequenceLength(paragraph, i);
        const std::string_view piece = paragraph.substr(i, length);
        const bool alone = IsSpace(piece) || BreaksAround(piece);
        if (alone) {
            // The open word is stored before the piece that ends it, so the tokens stay in text
            // order and joined together give the paragraph again.
            if (wordStart != std::string_view::npos) tokens.push_back(paragraph.substr(wordStart, i - wordStart));
            wordStart = std::string_view::npos;
            tokens.push_back(piece);
        } else if (wordStart == std::string_view::npos) {
            wordStart = i;
        }
        i += length;
    }
    if (wordStart != std::string_view::npos) tokens.push_back(paragraph.substr(wordStart));
    return tokens;
}

void TrimTrailingSpaces(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

// Keeps references to the measure and the list of lines, so both must outlive it.
class LineBuilder {
public:
    LineBuilder(float maxWidth, const SdlTextLayout::Measure& measure, std::vector<std::string>& lines)
        : maxWidth_(maxWidth), measure_(measure), lines_(lines) {}

    void Add(std::string_view token) {
        // Spaces are dropped at the start of a line only after a wrap; those that open a paragraph
        // stay as its indentation.
        if (line_.empty() && IsSpace(token) && wrapped_) return;
        // The line is measured whole with the token added, not as a sum of widths, so spacing
        // between neighbouring characters counts.
        if (maxWidth_ <= 0 || line_.empty() || measure_(line_ + std::string(token)) <= maxWidth_) {
            // Only an empty line takes a word apart. On a started line the word first causes a
            // Break and comes back here through the Add below, so that call nests just once.
            if (line_.empty() && maxWidth_ > 0 && measure_(token) > maxWidth_) return AddByCharacters(token);
            line_ += token;
            return;
        }
        Break();
        if (!IsSpace(token)) Add(token);
    }

    // Stores the line even when it is empty, which keeps blank paragraphs as blank lines. Clearing
    // wrapped_ lets the next paragraph keep its indentation.
    void Finish() {
        lines_.push_back(line_);
        line_.clear();
        wrapped_ = false;
    }

private:
    void Break() {
        TrimTrailingSpaces(line_);
        lines_.push_back(line_);
        line_.clear();
        wrapped_ = true;
    }

    void AddByCharacters(std::string_view word) {
        for (size_t i = 0; i < word.size();) {
            const size_t length = SdlTextLayout::SequenceLength(word, i);
            const std::string piece(word.substr(i, length));
            // An empty line takes its first character whatever its width, so no line stays empty
            // here and the loop moves on. With a width of 25 and characters 10 wide, "abcde" gives
            // "ab" and "cd", while "e" stays open for the next token.
            if (!line_.empty() && measure_(line_ + piece) > maxWidth_) Break();
            line_ += piece;
            i += length;
        }
    }

    float maxWidth_;
    const SdlTextLayout::Measure& measure_;
    std::vector<std::string>& lines_;
    std::string line_;
    bool wrapped_ = false;
};

}  // namespace

// The index must lie inside the text. A sequence that is cut off or has a wrong continuation byte
// counts as one byte, so callers stepping by the result move forward and never read past the end.
size_t SdlTextLayout::SequenceLength(std::string_view text, size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    size_t length = 1;
    if (lead >= 0xf0 && lead < 0xf8)
        length = 4;
    else if (lead >= 0xe0)
        length = lead < 0xf0 ? 3 : 1;
    else if (lead >= 0xc0)
        length = 2;
    if (index + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[index + i]) & 0xc0) != 0x80) return 1;
    return length;
}

std::vector<std::string> SdlTextLayout::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    LineBuilder builder(maxWidth, measure, lines);
    size_t start = 0;
    while (true) {
        // The text after the last '\n' is a paragraph too: "a\n" gives "a" and an empty line, and
        // an empty text gives one empty line.
        const size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        for (std::string_view token : Tokens(paragraph)) builder.Add(token);
        builder.Finish();
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string SdlTextLayout::StripMarkup(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kTags = {"<b>",     "</b>",     "<i>",    "</i>",
                                                              "<color=", "</color>", "<size=", "</size>"};
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool skipped = false;
        if (text[i] == '<') {
            for (std::string_view tag : kTags) {
                if (text.substr(i, tag.size()) != tag) continue;
                // A tag listed with its '>' ends there; one listed up to '=' runs to the next '>',
                // so "<size=20>Hi</size>" becomes "Hi". Without a '>' the opening stays as plain
                // text.
                const size_t close = tag.back() == '>' ? i + tag.size() - 1 : text.find('>', i);
                if (close == std::string_view::npos) break;
                i = close + 1;
                skipped = true;
                break;
            }
        }
        if (!skipped) plain += text[i++];
    }
    return plain;
}

}  // namespace engine
