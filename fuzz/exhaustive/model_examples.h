// The worked examples of the number rules, run through the models before a sweep trusts
// them: a model that gets one of these wrong would make every comparison worthless.
#pragma once

#include "number_reader_model.h"
#include "real_writer_model.h"

namespace exhaustive {

// Prints each example the model gets wrong to standard error; true when it gets all right.
bool WriterModelMatchesExamples(RealWriterModel& model);
bool ReaderModelMatchesExamples(NumberReaderModel& model);

// `text` right-aligned in a field of `width`, appended to `out` (room for 255 blanks more).
char* PutField(const ModelText& text, int width, char* out);

}  // namespace exhaustive
