// The settings file "Dlazko.ini" as the start-up reads it.
#include "FuzzCheck.h"
#include "SettingsFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace dlazko;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const SettingsReading reading = parseSettings(bytes);

    // Reading stops after line 7 when the colour is not a number, or reads all.
    FUZZ_CHECK(reading.linesRead == SettingsLineCount || reading.linesRead == 7);
    if (reading.linesRead < SettingsLineCount)
        return 0;

    // What was read, written and read again, comes back the same. A name or
    // path holding a byte that Windows-1250 lacks comes back with its
    // replacement character written as "?", so those two lines are compared
    // only when they hold no such character.
    const Settings& first = reading.values;
    const SettingsReading again = parseSettings(formatSettings(first));
    FUZZ_CHECK(again.linesRead == SettingsLineCount);
    const Settings& second = again.values;
    if (!first.playerName.contains(QChar::ReplacementCharacter))
        FUZZ_CHECK(second.playerName == first.playerName);
    if (!first.picturePath.contains(QChar::ReplacementCharacter))
        FUZZ_CHECK(second.picturePath == first.picturePath);
    FUZZ_CHECK(second.shuffleCount == first.shuffleCount);
    FUZZ_CHECK(second.mainLeft == first.mainLeft);
    FUZZ_CHECK(second.mainTop == first.mainTop);
    FUZZ_CHECK(second.previewLeft == first.previewLeft);
    FUZZ_CHECK(second.previewTop == first.previewTop);
    FUZZ_CHECK(second.backgroundColour == first.backgroundColour);
    FUZZ_CHECK(second.sound == first.sound);
    FUZZ_CHECK(second.preview == first.preview);
    return 0;
}
