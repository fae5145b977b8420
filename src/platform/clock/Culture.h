// Culture: how dates and times are written in one language and region. A small fixed table:
// "en-US", "en-GB", "de-DE", "tr-TR" and the invariant culture (name ""). The device culture is
// per runtime (invariant unless set) so that tests and scenarios write the same text everywhere.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    static const Culture& Invariant();
    static const Culture* Find(std::string_view name);   // null for a culture outside the table
    // A POSIX locale name such as "de_DE.UTF-8" mapped into the table; invariant when outside it.
    static const Culture& FromLocaleName(std::string_view localeName);
    static std::span<const Culture> All();

    static const Culture& Current();               // the device culture
    static void SetCurrent(const Culture& culture);   // kept by address: one of the table's

    std::string_view name;
    std::string_view shortDatePattern;
    std::string_view longTimePattern;
    std::string_view amDesignator;
    std::string_view pmDesignator;

    std::string GeneralPattern() const;   // short date, a blank, long time
};

}  // namespace engine
