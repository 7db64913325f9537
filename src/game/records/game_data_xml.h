#pragma once
// The XML form of GameData, byte for byte as the .NET XmlSerializer writes the record, and a
// reader that takes such files (field order free, unknown elements ignored, missing ones fresh).
#include <optional>
#include <string>
#include <string_view>

#include "game/records/game_data.h"

namespace bb {

/// The whole document: declaration, root with the xsi/xsd namespace declarations, two-space
/// indent, LF line ends, no newline after the root's end tag.
std::string gameDataToXml(const GameData& record);

struct GameDataXmlRead {
    std::optional<GameData> data; ///< set when the document is a readable GameData
    std::string error;            ///< why it is not, for logs and tools
};

/// Reads a document; `coins` is parsed from `coinstring` (decimal digits, nothing else) and
/// `coinstring` is then normalised to the decimal text of `coins`. A field given twice, a second
/// root element or a negative balance makes the document unreadable.
GameDataXmlRead gameDataFromXml(std::string_view xml);

/// `text` as a coin balance when it is decimal digits only: a balance is never negative.
std::optional<mpz_class> parseCoinText(std::string_view text);

} // namespace bb
