// Fuzz target: a received block of any size and content through the request
// record's decoding and acceptance rules.
#include "ZTIDENotifierData.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* Data, std::size_t Size)
{
    const TIDERequestVerdict V = EvaluateIDERequest(Data, Size, 14);
    if (V.Accepted && Size != IDENotifierDataSize)
        std::abort();
    if (V.ModuleName.size() > IDENotifierFileNameUnits)
        std::abort();
    TIDENotifierData Record{};
    if (DecodeIDENotifierData(Data, Size, Record)) {
        // Encoding gives the block back, but for the alignment bytes.
        std::vector<unsigned char> Again(IDENotifierDataSize);
        EncodeIDENotifierData(Record, Again.data());
        std::vector<unsigned char> Input(Data, Data + Size);
        Input[8195] = Input[8201] = Input[8202] = Input[8203] = 0;
        if (Input != Again)
            std::abort();
        if (V.Accepted != (Record.IDEVersion == 0 || Record.IDEVersion == 14))
            std::abort();
    }
    return 0;
}
