/*
 * Turns command-line arguments into an Options value, or into an error message and no value.
 * ParseOptions walks the list once from left to right, and an option that takes a value uses up
 * the next argument as well, so the index also moves inside the branches. Numbers go through
 * ParseNumber, which demands that the whole text is a number, while ranges are checked beside the
 * option they belong to. The first bad argument ends the parse, and the rule that spans two
 * options waits until the walk is over. The help text is a separate literal, to be kept in step by
 * hand.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>

namespace gearlings {
namespace {

// Reads all of aText as a T and returns whether that worked. Trailing characters fail: "12a" stops
// after two of its three characters. aOut may already hold the 12 by then, so callers use it only
// after a true result.
template <class T>
bool ParseNumber(const std::string& aText, T& aOut) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      // std::stod throws on text without a number and on a value out of range, and the catch turns
      // both into false. It accepts "nan" and "inf", which the caller's range check has to stop.
      aOut = static_cast<T>(std::stod(aText, &used));
      return used == aText.size();
    } catch (...) {
      return false;
    }
  } else {
    // std::from_chars takes no leading space or plus sign, and no minus for an unsigned type, so
    // "-1" as a frame count fails instead of wrapping to a huge number. A number too large for T
    // is an error too.
    auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aOut);
    return error == std::errc() && end == aText.data() + aText.size();
  }
}

}  // namespace

std::string UsageText() {
  // Adjacent literals join into one string, so each row carries its own newline.
  return "usage: gearlings [options]\n"
         "  --content DIR            content folder (default: the source tree's content/)\n"
         "  --scene NAME             first scene\n"
         "  --headless               no window: software rendering, silent audio (default without a display)\n"
         "  --frames N               stop after N frames\n"
         "  --dt SECONDS             fixed frame time (headless default 1/60)\n"
         "  --seed N                 seed of every random draw\n"
         "  --input FILE             scripted input\n"
         "  --gyro                   the desktop reports a gyroscope, tilted by the arrow keys (default: none)\n"
         "  --screenshot-dir DIR     write frame_NNNNNN.png there ...\n"
         "  --screenshot-every N     ... every N frames\n"
         "  --screenshot-at N,M,...  ... at these frames only\n"
         "  --log FILE               also write the log as FRAME<TAB>LEVEL<TAB>MESSAGE lines\n"
         "  --prefs FILE             preferences database\n"
         "  --language NAME          system language (English, French, German, Spanish, Portuguese, ...)\n"
         "  --window WxH             picture and window size (default: a 2048x1536 picture in a window that\n"
         "                           fits the display)\n"
         "  --dump FILE              at exit, write every live object as JSON\n"
         "  --audio-out FILE         headless: write the mixed audio to a WAV file\n"
         "  --frame-times FILE       write each frame's number and the milliseconds its step took\n"
         "  --android-api N          the device's Android API level (default none)\n"
         "  --expansion-missing      the main expansion file is missing at start\n"
         "  --permission-answers A,B the permission plug-in's answers in turn (default PERMISSION_GRANTED)\n"
         "  --publisher-url URL      the publisher's web site: the more-apps catalogue and the settings\n"
         "                           page's links (default: a placeholder that answers nothing)\n"
         "  --autopilot              the app plays itself through its input, as a child would; it gives up\n"
         "                           (an error, exit status 1) on a scene that stops moving on\n"
         "  --playthroughs N         with --autopilot: go round the story N times, from the title menu back to\n"
         "                           it, then quit (default 1; with --scene, default: that scene alone)\n";
}

// aArgs comes without the program's name, which would be refused as an unknown option. A repeated
// option overwrites its earlier value, except that --screenshot-at adds to its list.
std::optional<Options> ParseOptions(const std::vector<std::string>& aArgs, std::string& aError) {
  Options options;
  for (size_t i = 0; i < aArgs.size(); ++i) {
    const std::string& arg = aArgs[i];
    // Hands over the argument after the current one and moves i onto it, so that the loop's own
    // ++i goes past both; arg still refers to the option's name. The next argument is taken
    // whatever it looks like: "--log --headless" logs to a file called "--headless".
    auto value = [&](std::string& aOut) {
      if (i + 1 >= aArgs.size()) {
        aError = arg + " needs a value";
        return false;
      }
      aOut = aArgs[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option later in the list still gives an error instead of the
      // help flag.
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
      options.headlessGiven = true;
    } else if (arg == "--content") {
      if (!value(options.content)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value(options.scene)) return std::nullopt;
    } else if (arg == "--input") {
      if (!value(options.input)) return std::nullopt;
    } else if (arg == "--screenshot-dir") {
      if (!value(options.screenshotDir)) return std::nullopt;
    } else if (arg == "--log") {
      if (!value(options.log)) return std::nullopt;
    } else if (arg == "--prefs") {
      if (!value(options.prefs)) return std::nullopt;
    } else if (arg == "--language") {
      if (!value(options.language)) return std::nullopt;
    } else if (arg == "--dump") {
      if (!value(options.dump)) return std::nullopt;
    } else if (arg == "--audio-out") {
      if (!value(options.audioOut)) return std::nullopt;
    } else if (arg == "--frame-times") {
      if (!value(options.frameTimes)) return std::nullopt;
    } else if (arg == "--publisher-url") {
      if (!value(options.publisherUrl)) return std::nullopt;
      if (!options.publisherUrl.starts_with("http://") && !options.publisherUrl.starts_with("https://")) {
        aError = "--publisher-url takes an http:// or https:// address, not '" + options.publisherUrl + "'";
        return std::nullopt;
      }
    } else if (arg == "--frames" || arg == "--seed" || arg == "--screenshot-every") {
      uint64_t number = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, number)) {
        aError = arg + " takes a whole number, not '" + text + "'";
        return std::nullopt;
      }
      // "--frames 0" is stored as a set value of 0, which is not the same as no --frames:
      // RunFrames then stops before its first step.
      if (arg == "--frames") options.frames = number;
      if (arg == "--seed") options.seed = number;
      if (arg == "--screenshot-every") options.screenshotEvery = number;
    } else if (arg == "--screenshot-at") {
      if (!value(text)) return std::nullopt;
      // "3,7" gives the pieces at 0 and 2, then start becomes 4 and the loop ends. Because start
      // may equal the size, the empty piece after a trailing comma is still parsed, and refused.
      for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        uint64_t frame = 0;
        if (!ParseNumber(text.substr(start, comma - start), frame)) {
          aError = "--screenshot-at takes frame numbers separated by commas, not '" + text + "'";
          return std::nullopt;
        }
        options.screenshotAt.push_back(frame);
        start = comma + 1;
      }
    } else if (arg == "--dt") {
      double seconds = 0;
      if (!value(text)) return std::nullopt;
      // Written as !(seconds > 0.0) so that NaN, which compares false with everything, is refused.
      // Exactly 1 passes.
      if (!ParseNumber(text, seconds) || !(seconds > 0.0) || seconds > 1.0) {
        aError = "--dt takes seconds between 0 and 1, not '" + text + "'";
        return std::nullopt;
      }
      options.dt = seconds;
    } else if (arg == "--android-api") {
      if (!value(text)) return std::nullopt;
      // The number goes straight into options, but a failure drops the whole value, so a level out
      // of range never gets out. 0 cannot be asked for and keeps meaning that no level was given.
      if (!ParseNumber(text, options.androidApi) || options.androidApi < 1 || options.androidApi > 1000) {
        aError = "--android-api takes a level from 1 to 1000, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--autopilot") {
      options.autopilot = true;
    } else if (arg == "--playthroughs") {
      int count = 0;
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, count) || count < 1 || count > 1000) {
        aError = "--playthroughs takes a count from 1 to 1000, not '" + text + "'";
        return std::nullopt;
      }
      options.playthroughs = count;
    } else if (arg == "--gyro") {
      options.deskGyro = true;
    } else if (arg == "--expansion-missing") {
      options.expansionMissing = true;
    } else if (arg == "--permission-answers") {
      if (!value(text)) return std::nullopt;
      // A second --permission-answers replaces the first list.
      options.permissionAnswers.clear();
      for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        // Empty pieces are skipped, so "A,,B" gives two answers; a text of nothing but commas
        // gives none and is refused below.
        if (comma > start) options.permissionAnswers.push_back(text.substr(start, comma - start));
        start = comma + 1;
      }
      if (options.permissionAnswers.empty()) {
        aError = "--permission-answers takes answers separated by commas";
        return std::nullopt;
      }
    } else if (arg == "--window") {
      if (!value(text)) return std::nullopt;
      const size_t x = text.find('x');
      int w = 0, h = 0;
      // For "640x480" x is 3, which leaves "640" and "480". A second x is refused, because "480x2"
      // is not a number as a whole.
      if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192) {
        aError = "--window takes WIDTHxHEIGHT (16 to 8192 each), not '" + text + "'";
        return std::nullopt;
      }
      options.width = w;
      options.height = h;
      options.windowGiven = true;
    } else {
      aError = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop so that --playthroughs may stand before --autopilot. The test is
  // whether a count was given, not what it is.
  if (options.playthroughs && !options.autopilot) {
    aError = "--playthroughs is the autopilot's: it needs --autopilot";
    return std::nullopt;
  }
  return options;
}

}  // namespace gearlings
