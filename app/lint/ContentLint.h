#pragma once
// The content checker: loads every scene, prefab, asset, story script and caption file under a content folder
// through the engine, as the app loads them, and reports every flaw with the file and the place in it.
//
//   gearlings::lint::LintReport report = gearlings::lint::LintContent("content");
//   report.Print(std::cout);   // exit status 1 when report.ErrorCount() > 0

#include <filesystem>
#include <ostream>

#include "app/lint/LintReport.h"

namespace gearlings::lint {

// Checks the folder on a runtime of its own (it becomes the current one while the check runs). The engine's
// log goes into the report instead of standard error while it runs.
LintReport LintContent(const std::filesystem::path& aContentDir);

// Every type content can name (components, story events, records), with its stored fields and their kinds.
void PrintTypes(std::ostream& aOut);

// The command line "gearlings-lint DIR" (or "--types"): prints the findings and a summary to aOut, usage errors to
// aErr. Returns the exit status: 0 when there is no error (warnings allowed), 1 on any error, 2 on bad usage.
int RunLint(int aArgc, const char* const* aArgv, std::ostream& aOut, std::ostream& aErr);

}  // namespace gearlings::lint
