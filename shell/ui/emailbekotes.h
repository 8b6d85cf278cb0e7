#pragma once
// The e-mail pieces connected once at start-up: the composer's send road, account window,
// template editor and default body look, the account window's address check, and the main
// window's e-mail service for the document windows.
class TMainForm;

void EmailKuldesBekotese(TMainForm& mainForm);
