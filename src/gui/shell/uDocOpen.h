// Opening a record file as a document of the program, and the commands that act on the
// documents and on acquisition, plugged into the main window.
#pragma once

#include "frmRecMgrMain.h"

class TRecDocMgr;

// Opens aFileName as a document shown in its trend view, or brings the document that
// has it open already to the front. A file that cannot be opened or read gives a
// message naming the file and the reason, is logged, and leaves no document behind
// (the result's Doc is null then).
TOpenResult OpenRecordDocument(const QString& aFileName);

// Why a file cannot be a record file before any of it is read; empty when it may be.
QString RecordFileProblem(const QString& aFileName);

// Copies a record file to aTarget (its extension made ".NHD"), replacing an existing
// file only once the copy is complete. Returns the name written; raises EZybError
// with the reason when the copy fails.
QString CopyRecordFile(const QString& aSource, const QString& aTarget);

// Plugs the opener and the document and acquisition commands into the main window.
void InstallShellWork(TRecMgrMain& aMain);
