#pragma once
// The findings of one content check: each names the file (relative to the content folder), the place in it and
// what is wrong. Errors make the check fail; warnings are advice (caption pace, lines too long).

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace gearlings::lint {

enum class Severity { Warning, Error };

struct Finding {
  Severity severity = Severity::Error;
  std::string file;   // relative to the content folder; empty for the folder as a whole
  std::string place;  // where in the file ("objects[2].components[0]", "object 'Story/Intro'"); may be empty
  std::string message;
};

class LintReport {
 public:
  // Records a finding once: the same text for the same file and place is kept only the first time.
  void Add(Finding aFinding);
  void Error(std::string aFile, std::string aPlace, std::string aMessage);
  void Warning(std::string aFile, std::string aPlace, std::string aMessage);

  const std::vector<Finding>& findings() const { return findings_; }
  int ErrorCount() const;
  int WarningCount() const;
  // One line per finding, "error: FILE: PLACE: message", in the order found.
  void Print(std::ostream& aOut) const;

 private:
  std::vector<Finding> findings_;
  std::unordered_set<std::string> seen_;
};

// "error: FILE: PLACE: message" (empty parts left out).
std::string FormatFinding(const Finding& aFinding);

}  // namespace gearlings::lint
