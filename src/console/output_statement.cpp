/*
 * Writes text and a line end as one statement, then checks the pending code at `site`.
 */
#include "console/output_statement.h"

#include "console/io_error.h"
#include "console/output_channel.h"

namespace console {

void WriteLine(std::string_view text, StopSite site) {
  WriteText(text);
  EndLine();
  CheckIo(site);
}

}  // namespace console
