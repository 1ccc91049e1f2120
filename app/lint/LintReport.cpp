/*
 * Keeps the findings of a check in the order they came and prints them, with FormatFinding
 * supplying both the printed line and the key by which repeats are spotted.
 */
#include "app/lint/LintReport.h"

#include <algorithm>

namespace gearlings::lint {

std::string FormatFinding(const Finding& aFinding) {
  std::string line = aFinding.severity == Severity::Error ? "error: " : "warning: ";
  if (!aFinding.file.empty()) line += aFinding.file + ": ";
  if (!aFinding.place.empty()) line += aFinding.place + ": ";
  return line + aFinding.message;
}

void LintReport::Add(Finding aFinding) {
  // The key includes the severity, so an error and a warning with the same text are both kept. It
  // is built before the move below empties aFinding.
  if (!seen_.insert(FormatFinding(aFinding)).second) return;
  findings_.push_back(std::move(aFinding));
}

void LintReport::Error(std::string aFile, std::string aPlace, std::string aMessage) {
  Add({Severity::Error, std::move(aFile), std::move(aPlace), std::move(aMessage)});
}

void LintReport::Warning(std::string aFile, std::string aPlace, std::string aMessage) {
  Add({Severity::Warning, std::move(aFile), std::move(aPlace), std::move(aMessage)});
}

int LintReport::ErrorCount() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [](const Finding& aFinding) { return aFinding.severity == Severity::Error; }));
}

// Holds because there are only two severities.
int LintReport::WarningCount() const { return static_cast<int>(findings_.size()) - ErrorCount(); }

void LintReport::Print(std::ostream& aOut) const {
  for (const Finding& finding : findings_) aOut << FormatFinding(finding) << '\n';
}

}  // namespace gearlings::lint
