#pragma once
// Link marking in a rich-text editor while the user types: the composer and the template editor
// call it on every change of their body and before sending or saving.
class QTextEdit;

// Marks the links of the editor's text. When any was found, the editor gets back its selection
// and the caret the format it had, so that typing goes on in it. The editor's signals stay
// silent meanwhile: its change handlers and the toolbar do not follow the temporary formatting.
// True when any link was found.
bool LinkJeloles(QTextEdit* szerkeszto);
