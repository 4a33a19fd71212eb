// Names of the temporary files that a whole-file write uses, so that what an
// interrupted write left behind can be told from everything else.
//
// A write of D:\Tools\XRLIDEX3.ini by process 0x1A4 started at time 0x01DB...
// writes D:\Tools\XRLIDEX3.ini.~zt-000001a4-01db...-3.tmp first: the file's own
// name, "~zt-", the writing process's id (8 hex digits) and start time (16
// hex digits), a serial number of the process (hex) and ".tmp". The process
// id with its start time names one process even after the id is reused.
#pragma once

#include "ZTTypes.h"

#include <cstdint>

struct TZTWriterProcess {
    std::uint32_t Id = 0;
    std::uint64_t StartTime = 0; // in the platform's own unit; only compared
    bool operator==(const TZTWriterProcess&) const = default;
};

// The temporary file of the Serial-th write of FileName by Writer (a full
// name beside FileName).
TString ZTWriteTempFileName(const TString& FileName, const TZTWriterProcess& Writer, std::uint32_t Serial);
// The start of the names of FileName's temporary files, without the folder:
// "XRLIDEX3.ini.~zt-".
TString ZTWriteTempFilePrefix(const TString& FileName);
// Whether Candidate, a name in FileName's folder (without the folder), is a
// temporary file of a write of FileName, exactly as ZTWriteTempFileName makes
// it (ASCII letter case of the file's name disregarded); Writer then names
// the process that wrote it.
bool ZTIsWriteTempFileOf(const TString& FileName, const TString& Candidate, TZTWriterProcess& Writer);
