/*
 * Builds a mailto address and hands it to the opener, whose answer is returned unchanged.
 */
#include "platform/system/MailComposer.h"

#include <curl/curl.h>

#include "platform/system/SystemServices.h"

namespace Tessarine::Platform {

std::string PercentEncode(std::string_view text) {
  // The handle is not needed for escaping.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  // A failed escape gives null, which becomes empty text; freeing null does nothing.
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

std::string MailtoAddress(const std::string& recipient, const std::string& subject, const std::string& body) {
  // Unescaped, an ampersand would end the field early: "A & B" becomes "A%20%26%20B".
  return "mailto:" + recipient + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

bool ComposeMail(UrlOpener& opener, const std::string& recipient, const std::string& subject, const std::string& body) {
  return opener.Open(MailtoAddress(recipient, subject, body));
}

}  // namespace Tessarine::Platform
