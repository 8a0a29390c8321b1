// The time of day as hours, minutes, seconds and clock text, and the progress pixel.
#include "common/time_text.h"

#include "platform/machine.h"
#include "platform/numbers.h"

namespace {

// Two digits, with a leading "0" below 10.
void AppendTwoDigits(Text<20>& text, std::int16_t value) {
    // StrInt gives 5 as the single character "5", so the zero goes in first and the field stays
    // two wide.
    if (value < 10) text += '0';
    text += StrInt(value).View();
}

// " 8:15" and, with format 2, " 8:15:00".
void BuildText(Text<20>& text, std::int16_t hours, std::int16_t minutes, std::int16_t seconds,
               int format, char separator) {
    text = Text<20>(StrInt(hours, 2));
    text += separator;
    AppendTwoDigits(text, minutes);
    if (format == 2) {
        text += separator;
        AppendTwoDigits(text, seconds);
    }
}

}  // namespace

void ConvertTime(double& t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds,
                 Text<20>& text, int direction, int format, char separator) {
    if ((direction != 1 && direction != 2) || (format != 1 && format != 2)) return;
    if (direction == 1) {
        // With format 1 the caller's seconds stay as they were passed in.
        if (format == 2) seconds = static_cast<std::int16_t>(Trunc(t) % 60);
        // Whole minutes are split afterwards: 29700 s gives 495, so 15 minutes and 8 hours; 90000
        // s gives 1500, whose 25 hours wrap to 1.
        const std::int32_t wholeMinutes = Trunc(t / 60);
        minutes = static_cast<std::int16_t>(wholeMinutes % 60);
        hours = static_cast<std::int16_t>(wholeMinutes / 60 % 24);
        BuildText(text, hours, minutes, seconds, format, separator);
    } else {
        BuildText(text, hours, minutes, seconds, format, separator);
        // Format 1 leaves the seconds out of t, so that t agrees with the text: 8:15 gives 29700.
        // The hours are not reduced in this direction.
        t = hours * 3600.0 + minutes * 60.0 + (format == 2 ? seconds : 0);
    }
}

Text<20> HoursMinutes(double t) {
    std::int16_t hours = 0, minutes = 0, seconds = 0;
    Text<20> text;
    ConvertTime(t, hours, minutes, seconds, text, 1, 1, ':');
    return text;
}

void PlotProgress(Machine& machine, int step, int y, int colour) {
    // Step 7 lands in column 101, row y + 2.
    machine.graphics.PutPixel(step / 5 + 100, y + step % 5, colour);
}
