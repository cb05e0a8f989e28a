#pragma once
// A mail for the player to send from their own mail program. On the desktop it opens a mailto:
// address, its subject and body percent-encoded (the address opener refuses raw line breaks).
#include <string>
#include <string_view>

namespace Tessarine::Platform {

class UrlOpener;

// Every byte but the unreserved characters of RFC 3986 as %XX (UTF-8 bytes, upper-case hex).
std::string PercentEncode(std::string_view text);

// The mailto: address of a mail to one recipient (an address of the settings, taken as it is).
std::string MailtoAddress(const std::string& recipient, const std::string& subject, const std::string& body);

// Hands the mail to the system; false when it was not taken.
bool ComposeMail(UrlOpener& opener, const std::string& recipient, const std::string& subject, const std::string& body);

}  // namespace Tessarine::Platform
