#pragma once
// The seed corpus of the import fuzzer: real exchange files and an
// installation database, small pages so the fuzzer's changes reach the rows.

#include <QString>

namespace fuzz {

// Writes the seeds into `folder`; false when one could not be written.
bool writeSeeds(const QString& folder);

} // namespace fuzz
