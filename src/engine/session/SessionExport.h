#pragma once
// The session as plain text, for the batch runner: every grid as a TSV file, every
// field as NAME TAB text, and fields set from NAME=VALUE texts (--campo).
#include <string>

#include "engine/session/Session.h"

namespace engine {

// Writes every grid of the session as DIR/<grid name>.tsv (UTF-8; row 0 = titles;
// every stored column, hidden ones included; TAB between cells, LF after each row)
// and DIR/campos.tsv (one line per edit box, check box and label: name TAB text,
// check boxes as TRUE/FALSE). Creates DIR. Raises FileError naming the file.
void WriteSessionTsv(const Session& session, const std::string& dir);

// A field's text as campos.tsv shows it: check boxes TRUE or FALSE.
std::string FieldText(const FieldRef& field);

// How a message names a field: the label the user sees beside its box ("Extensão (km)"),
// or the component name for a field without one.
std::string FieldCaption(const FieldRef& field);

// Sets the edit box or check box of that component name from a text (check boxes:
// TRUE/FALSE, 1/0, without regard to case); a number field takes the text as typed,
// decimal comma included, and keeps it with the point. Raises EngineError with a Portuguese
// message for an unknown name, a label (written by the program only) or a check box
// value that is neither, ConversionError for a number field given no number; the
// field then keeps its text.
void SetFieldText(Session& session, const std::string& name, const std::string& value);

}  // namespace engine
