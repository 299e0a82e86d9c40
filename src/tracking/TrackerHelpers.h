#pragma once

#include <QString>

namespace folivo::tracking {

// Texts that the trackers share: the browser-style user agent, locale codes, random ids and Base64.
class TrackerHelpers {
public:
    // "Mozilla 5.0 (Linux; U; Android 9.0; <model>) <runtime> <version>" on a device that reports an API level,
    // "Mozilla 5.0 <runtime> <version>" elsewhere.
    static QString GetUserAgent();
    // The same from explicit platform values, for the tests and for callers that already hold them.
    static QString UserAgentFor(const QString& operatingSystem, const QString& model);
    // The locale code of the device's system language, "unknown" for a language without one.
    static QString GetLocaleFromSystemLanguage();
    // The code for a language name ("German" gives "de-de"), or for an ISO 639-1 code ("de").
    static QString LocaleFor(const QString& language);
    // A new random GUID: 36 characters, lower-case hexadecimal in groups of 8-4-4-4-12.
    static QString GetGuid();
    // The SHA-1 of a new random GUID's 16 bytes, cut to min(length, 40) characters.
    static QString GetSha1Guid(int length);
    static QString Base64Encode(const QString& text);
    static QString Base64Decode(const QString& text);
    // The runtime that the user agent names.
    static QString RuntimeName();
    static QString RuntimeVersion();
};

}  // namespace folivo::tracking
