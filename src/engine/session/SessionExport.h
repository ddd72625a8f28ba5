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

// How a message names a field: the label its declaration gives ("Extensão").
std::string FieldCaption(const FieldRef& field);

// Sets the edit box or check box of that component name from a text, as its
// declaration takes it (AcceptedFieldText): a number as typed, decimal comma included,
// kept with the point and within the field's range; a check box from TRUE/FALSE or 1/0
// in any case. Raises EngineError with a Portuguese message for an unknown name, a
// label (written by the program only) or a value the field does not take, naming its
// label, the value and what it takes; the field then keeps its text.
void SetFieldText(Session& session, const std::string& name, const std::string& value);

// The --campos listing: one line per field of every tab, in tab order, with its
// component name, label, unit, kind, default, range and tab caption, TAB between them,
// after a line of titles.
std::string FieldListing(const Session& session);

}  // namespace engine
