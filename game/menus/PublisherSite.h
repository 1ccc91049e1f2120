#pragma once
// Where the publisher's web site lives. One setting (the player's --publisher-url) gives the base address; the
// settings page's links and the more-apps catalogue are paths under it.

#include <string>
#include <string_view>

struct PublisherSite {
  // Under the reserved .invalid domain, so that a run without a real server shows the failure paths.
  static constexpr std::string_view kDefaultBaseUrl = "https://publisher.invalid";

  // The base address without a trailing slash.
  static const std::string& BaseUrl();
  // Replaces the base address (trailing slashes dropped); an empty one restores the default.
  static void SetBaseUrl(std::string aUrl);
  // The base address followed by aPath ("/contact-us").
  static std::string Url(std::string_view aPath);
  // Hands an address to the system's browser, mail program or store (the platform checks it first).
  static void Open(const std::string& aUrl);
  // "mailto:support@HOST" for the base address's host (the address the feedback page names).
  static std::string FeedbackMail();
};
