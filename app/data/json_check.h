#pragma once

#include <string_view>

namespace tessaro {

// True when `text` is JSON that parseJson reads and encodeJson writes back exactly as it stands: compact,
// each text escaped only where the writer escapes it, whole numbers and reals in the writer's own digits, no
// key given twice in an object, within the reader's caps. Such a text can be copied as it is wherever the
// program would write encodeJson(parseJson(text)), without building its tree. False for anything else,
// including texts that read well but would be written differently, and for the few written texts it does not
// follow (a control character escaped as \u00XX, an object of more than 64 keys): the tree then decides. Read
// in one pass with no memory but the open containers and the keys of the open objects.
bool isWrittenJson(std::string_view text);

}  // namespace tessaro
