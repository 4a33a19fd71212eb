// The adapter's Pascal restatement of the host layer against the C++ one:
//   host_intf_matches HOST_INTF_H HOST_IIDS_H ZTHOSTINTF_PAS HOST_GENERATIONS_INC ZTADAPTERHOSTBASE_PAS
// Reads Host/ZTHostIntf.h (the interfaces), Host/ZTHostIIDs.h (the kinds),
// Adapter/ZTHostIntf.pas (the interfaces, the kinds and the identifier
// function) with the generations it includes (ZTHostGenerations.inc,
// generated) and Adapter/ZTAdapterHostBase.pas (which Pascal interface plays
// each kind), and checks that they agree: the kinds in the same order, every
// interface the adapter plays with the same parent, the same methods in the
// same order, each with the same parameter and result kinds, and the same
// identifier for every kind in every generation (the C++ identifiers
// computed by the header itself, compiled into this program). Prints every
// difference and exits with 1 when there is one, so a build that runs it
// stops. Built and run on the build machine.
#include "ZTHostIIDs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int Differences = 0;

void Differ(const std::string& What)
{
    std::printf("host_intf_matches: %s\n", What.c_str());
    ++Differences;
}

std::string ReadFile(const char* Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error(std::string("cannot read ") + Path);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

std::string Trim(const std::string& S)
{
    size_t B = 0, E = S.size();
    while (B < E && std::isspace(static_cast<unsigned char>(S[B])))
        ++B;
    while (E > B && std::isspace(static_cast<unsigned char>(S[E - 1])))
        --E;
    return S.substr(B, E - B);
}

// Runs of white space as one blank.
std::string Squeeze(const std::string& S)
{
    std::string Out;
    for (char C : S) {
        if (std::isspace(static_cast<unsigned char>(C))) {
            if (!Out.empty() && Out.back() != ' ')
                Out += ' ';
        } else
            Out += C;
    }
    return Trim(Out);
}

std::vector<std::string> Split(const std::string& S, char By)
{
    std::vector<std::string> Parts;
    std::string Part;
    for (char C : S) {
        if (C == By) {
            Parts.push_back(Trim(Part));
            Part.clear();
        } else
            Part += C;
    }
    if (!Trim(Part).empty())
        Parts.push_back(Trim(Part));
    return Parts;
}

bool IsWordChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

// The identifier that ends just before Pos.
std::string WordBefore(const std::string& S, size_t Pos)
{
    size_t E = Pos;
    while (E > 0 && std::isspace(static_cast<unsigned char>(S[E - 1])))
        --E;
    size_t B = E;
    while (B > 0 && IsWordChar(S[B - 1]))
        --B;
    return S.substr(B, E - B);
}

// Position of Word as a whole word at or after From; npos when none.
size_t FindWord(const std::string& S, const std::string& Word, size_t From = 0)
{
    for (size_t P = S.find(Word, From); P != std::string::npos; P = S.find(Word, P + 1)) {
        const bool Start = P == 0 || !IsWordChar(S[P - 1]);
        const bool End = P + Word.size() >= S.size() || !IsWordChar(S[P + Word.size()]);
        if (Start && End)
            return P;
    }
    return std::string::npos;
}

std::string Lower(std::string S)
{
    for (char& C : S)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

// A method as both sides declare it: its name and the kinds of its
// parameters and result ("text", "int32", "out:IZTMenuItem", ...).
struct TMethod {
    std::string Name;
    std::vector<std::string> Params;
    std::string Result;
};

struct TInterface {
    std::string Name, Parent, Kind;
    std::vector<TMethod> Methods;
};

// ---- the C++ side ----

std::string StripCppComments(const std::string& S)
{
    std::string Out;
    for (size_t I = 0; I < S.size(); ++I) {
        if (S.compare(I, 2, "//") == 0) {
            while (I < S.size() && S[I] != '\n')
                ++I;
        }
        if (I < S.size())
            Out += S[I];
    }
    return Out;
}

std::string CppKind(std::string Type, const std::map<std::string, std::string>& Known)
{
    Type = Squeeze(Type);
    static const std::map<std::string, std::string> Kinds = {{"const wchar_t*", "text"}, {"BSTR", "bstr"},
        {"HRESULT", "hresult"}, {"void", "none"}, {"int32_t", "int32"}, {"BOOL", "bool32"}, {"HWND", "window"},
        {"HINSTANCE", "handle"}, {"HMONITOR", "handle"}, {"TZTShortCut", "word"}, {"TZTWindowState", "int32"},
        {"COLORREF", "uint32"}, {"RECT*", "pointer:rect"}, {"const RECT*", "pointer:rect"},
        {"TOTAEditPos*", "pointer:editpos"}, {"const TOTAEditPos*", "pointer:editpos"}, {"int32_t*", "pointer:int32"},
        {"TZTNotifyEvent*", "pointer:event"}, {"const TZTNotifyEvent*", "pointer:event"}};
    const auto Found = Kinds.find(Type);
    if (Found != Kinds.end())
        return Found->second;
    if (Type.size() > 2 && Type.compare(Type.size() - 2, 2, "**") == 0 && Known.count(Type.substr(0, Type.size() - 2)))
        return "out:" + Type.substr(0, Type.size() - 2);
    if (Type.size() > 1 && Type.back() == '*' && Known.count(Type.substr(0, Type.size() - 1)))
        return "in:" + Type.substr(0, Type.size() - 1);
    return "unknown C++ type " + Type;
}

// The type of a C++ parameter declaration ("const wchar_t* Name" -> "const wchar_t*").
std::string CppParamType(const std::string& Decl)
{
    const std::string D = Squeeze(Decl);
    size_t E = D.size();
    while (E > 0 && IsWordChar(D[E - 1]))
        --E;
    return Trim(D.substr(0, E));
}

std::vector<TInterface> ReadCppInterfaces(const std::string& Source)
{
    const std::string S = StripCppComments(Source);
    std::vector<TInterface> Result;
    std::map<std::string, std::string> Known = {{"IZTUnknown", ""}};
    const std::string EndMark = "ZT_HOST_INTERFACE_END(";
    for (size_t P = FindWord(S, "struct"); P != std::string::npos; P = FindWord(S, "struct", P + 1)) {
        const size_t Colon = S.find_first_of(":{;", P);
        if (Colon == std::string::npos)
            break;
        if (S[Colon] == ';')
            Known[Trim(S.substr(P + 6, Colon - P - 6))] = ""; // forward declaration
        if (S[Colon] != ':')
            continue;
        const size_t Open = S.find('{', Colon);
        TInterface I;
        I.Name = Trim(S.substr(P + 6, Colon - P - 6));
        I.Parent = Trim(S.substr(Colon + 1, Open - Colon - 1));
        const size_t End = S.find(EndMark, Open);
        const std::string Body = S.substr(Open + 1, End - Open - 1);
        Known[I.Name] = "";
        const size_t KindAt = Body.find("Kind = ");
        if (KindAt != std::string::npos)
            I.Kind = Trim(Body.substr(KindAt + 7, Body.find(';', KindAt) - KindAt - 7));
        for (size_t M = Body.find("ZT_HOST_METHOD("); M != std::string::npos; M = Body.find("ZT_HOST_METHOD(", M + 1)) {
            const size_t TypeEnd = Body.find(')', M);
            const size_t ParamsOpen = Body.find('(', TypeEnd);
            const size_t ParamsClose = Body.find(')', ParamsOpen);
            TMethod Method;
            Method.Result = CppKind(Body.substr(M + 15, TypeEnd - M - 15), Known);
            Method.Name = Trim(Body.substr(TypeEnd + 1, ParamsOpen - TypeEnd - 1));
            for (const std::string& Param : Split(Body.substr(ParamsOpen + 1, ParamsClose - ParamsOpen - 1), ','))
                Method.Params.push_back(CppKind(CppParamType(Param), Known));
            I.Methods.push_back(Method);
        }
        Result.push_back(I);
        P = End;
    }
    return Result;
}

// The names of an enumeration "enum Name ... { A = 1, B, ... };" or a
// Pascal one "Name = (A, B, ...);".
std::vector<std::string> ReadEnumeration(const std::string& S, const std::string& Head, char Open, char Close)
{
    const size_t At = S.find(Head);
    if (At == std::string::npos)
        throw std::runtime_error("no " + Head);
    const size_t B = S.find(Open, At);
    const size_t E = S.find(Close, B);
    std::vector<std::string> Names;
    for (std::string Item : Split(S.substr(B + 1, E - B - 1), ',')) {
        const size_t Eq = Item.find('=');
        if (Eq != std::string::npos) {
            if (!Names.empty() || Trim(Item.substr(Eq + 1)) != "1")
                Differ("the C++ kind " + Trim(Item.substr(0, Eq)) + " has a value of its own");
            Item = Item.substr(0, Eq);
        }
        Names.push_back(Trim(Item));
    }
    return Names;
}

// ---- the Pascal side ----

// Without comments ({...}, (*...*), //...), string literals kept.
std::string StripPascalComments(const std::string& S)
{
    std::string Out;
    for (size_t I = 0; I < S.size(); ++I) {
        const char C = S[I];
        if (C == '\'') {
            const size_t E = S.find('\'', I + 1);
            Out += S.substr(I, E - I + 1);
            I = E;
        } else if (C == '{') {
            I = S.find('}', I);
            Out += ' ';
        } else if (S.compare(I, 2, "(*") == 0) {
            I = S.find("*)", I) + 1;
            Out += ' ';
        } else if (S.compare(I, 2, "//") == 0) {
            while (I < S.size() && S[I] != '\n')
                ++I;
            Out += '\n';
        } else
            Out += C;
    }
    return Out;
}

std::string PascalKind(const std::string& Modifier, const std::string& Type, const std::map<std::string, bool>& Known)
{
    static const std::map<std::string, std::string> Kinds = {{"pwidechar", "text"}, {"tbstrresult", "bstr"},
        {"hresult", "hresult"}, {"longint", "int32"}, {"longbool", "bool32"}, {"hwnd", "window"}, {"thandle", "handle"},
        {"word", "word"}, {"cardinal", "uint32"}, {"prect", "pointer:rect"}, {"phosteditpos", "pointer:editpos"},
        {"plongint", "pointer:int32"}, {"phostnotifyevent", "pointer:event"}};
    if (Known.count(Type)) {
        if (Modifier == "out")
            return "out:" + Type;
        if (Modifier == "const")
            return "in:" + Type;
    } else if (Modifier.empty()) {
        const auto Found = Kinds.find(Lower(Type));
        if (Found != Kinds.end())
            return Found->second;
    }
    return "unknown Pascal type " + Trim(Modifier + " " + Type);
}

std::vector<TInterface> ReadPascalInterfaces(const std::string& S)
{
    std::vector<TInterface> Result;
    std::map<std::string, bool> Known = {{"IUnknown", true}};
    const std::string Mark = "= interface(";
    // Forward declarations ("IHostForm = interface;") name the interfaces too.
    for (size_t P = S.find("= interface;"); P != std::string::npos; P = S.find("= interface;", P + 1))
        Known[WordBefore(S, P)] = true;
    for (size_t P = S.find(Mark); P != std::string::npos; P = S.find(Mark, P + 1))
        Known[WordBefore(S, P)] = true;
    for (size_t P = S.find(Mark); P != std::string::npos; P = S.find(Mark, P + 1)) {
        TInterface I;
        I.Name = WordBefore(S, P);
        const size_t Close = S.find(')', P);
        I.Parent = Trim(S.substr(P + Mark.size(), Close - P - Mark.size()));
        const size_t End = FindWord(S, "end", Close);
        const std::string Body = S.substr(Close + 1, End - Close - 1);
        for (size_t M = 0;;) {
            const size_t F = FindWord(Body, "function", M), Pr = FindWord(Body, "procedure", M);
            const size_t At = std::min(F, Pr);
            if (At == std::string::npos)
                break;
            const bool IsFunction = At == F;
            size_t Q = At + (IsFunction ? 8 : 9);
            size_t NameEnd = Q;
            while (NameEnd < Body.size() &&
                (IsWordChar(Body[NameEnd]) || std::isspace(static_cast<unsigned char>(Body[NameEnd]))))
                ++NameEnd;
            TMethod Method;
            Method.Name = Trim(Body.substr(Q, NameEnd - Q));
            Q = NameEnd;
            if (Body[Q] == '(') {
                const size_t ParamsClose = Body.find(')', Q);
                for (const std::string& Group : Split(Body.substr(Q + 1, ParamsClose - Q - 1), ';')) {
                    const size_t ColonAt = Group.find(':');
                    std::string Names = Trim(Group.substr(0, ColonAt));
                    const std::string Type = Trim(Group.substr(ColonAt + 1));
                    std::string Modifier;
                    for (const char* Mod : {"const ", "out ", "var "})
                        if (Names.compare(0, std::strlen(Mod), Mod) == 0) {
                            Modifier = Trim(Mod);
                            Names = Trim(Names.substr(std::strlen(Mod)));
                        }
                    for (size_t N = 0; N < Split(Names, ',').size(); ++N)
                        Method.Params.push_back(PascalKind(Modifier, Type, Known));
                }
                Q = ParamsClose + 1;
            }
            const size_t Semicolon = Body.find(';', Q);
            Method.Result = "none";
            if (IsFunction) {
                const std::string After = Trim(Body.substr(Q, Semicolon - Q));
                Method.Result = PascalKind("", Trim(After.substr(1)), Known);
            }
            if (Lower(Squeeze(Body.substr(Semicolon + 1, Body.find(';', Semicolon + 1) - Semicolon - 1))) != "stdcall")
                Differ("the Pascal method " + I.Name + "." + Method.Name + " is not stdcall");
            I.Methods.push_back(Method);
            M = Body.find(';', Semicolon + 1) + 1;
        }
        Result.push_back(I);
    }
    return Result;
}

// The text of the Pascal routine that starts at the implementation of Head.
std::string PascalRoutine(const std::string& S, const std::string& Head)
{
    const size_t Impl = FindWord(S, "implementation");
    const size_t At = S.find(Head, Impl);
    if (At == std::string::npos)
        throw std::runtime_error("no implementation of " + Head);
    const size_t Next = std::min(S.find("\nfunction ", At + 1), S.find("\nprocedure ", At + 1));
    return S.substr(At, Next - At);
}

// Evaluates the identifier formula's expressions: hexadecimal ($...) and
// decimal numbers, K (the kind), G (the generation), Cardinal(...), shl, or
// and parentheses.
struct TFormula {
    const std::string& S;
    size_t P;
    unsigned long K, G;

    void Blank()
    {
        while (P < S.size() && std::isspace(static_cast<unsigned char>(S[P])))
            ++P;
    }
    bool Take(const char* Word)
    {
        Blank();
        const size_t N = std::strlen(Word);
        if (Lower(S.substr(P, N)) == Word && (P + N >= S.size() || !IsWordChar(S[P + N]) || !IsWordChar(Word[0]))) {
            P += N;
            return true;
        }
        return false;
    }
    unsigned long Factor()
    {
        Blank();
        if (Take("(")) {
            const unsigned long V = Expression();
            Take(")");
            return V;
        }
        if (Take("cardinal")) {
            Take("(");
            const unsigned long V = Expression();
            Take(")");
            return V;
        }
        if (Take("k"))
            return K;
        if (Take("g"))
            return G;
        const bool Hex = S[P] == '$';
        if (Hex)
            ++P;
        size_t Used = 0;
        const unsigned long V = std::stoul(S.substr(P), &Used, Hex ? 16 : 10);
        P += Used;
        return V;
    }
    unsigned long Term()
    {
        unsigned long V = Factor();
        while (Take("shl"))
            V <<= Factor();
        return V;
    }
    unsigned long Expression()
    {
        unsigned long V = Term();
        while (Take("or"))
            V |= Term();
        return V;
    }
};

// The value assigned to Field ("Result.D1") in Routine for kind K and generation G.
unsigned long Assigned(const std::string& Routine, const std::string& Field, unsigned long K, unsigned long G)
{
    const size_t At = Routine.find(Field + " :=");
    if (At == std::string::npos)
        throw std::runtime_error("HostIID assigns no " + Field);
    const size_t E = Routine.find(';', At);
    const std::string Expr = Routine.substr(At + Field.size() + 3, E - At - Field.size() - 3);
    TFormula F{Expr, 0, K, G};
    return F.Expression();
}

GUID ParseGuid(const std::string& Text)
{
    GUID Id{};
    unsigned int D[11];
    if (std::sscanf(Text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &D[0], &D[1], &D[2], &D[3], &D[4], &D[5],
            &D[6], &D[7], &D[8], &D[9], &D[10]) != 11)
        throw std::runtime_error("not a GUID: " + Text);
    Id.Data1 = D[0];
    Id.Data2 = static_cast<unsigned short>(D[1]);
    Id.Data3 = static_cast<unsigned short>(D[2]);
    for (int I = 0; I < 8; ++I)
        Id.Data4[I] = static_cast<unsigned char>(D[3 + I]);
    return Id;
}

std::string GuidText(const GUID& Id)
{
    char Text[40];
    std::snprintf(Text, sizeof Text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Id.Data1, Id.Data2,
        Id.Data3, Id.Data4[0], Id.Data4[1], Id.Data4[2], Id.Data4[3], Id.Data4[4], Id.Data4[5], Id.Data4[6],
        Id.Data4[7]);
    return Text;
}

// The Pascal HostIID of kind ordinal K in generation G, from its source.
GUID PascalHostIID(const std::string& Routine, const std::string& Declarations, const std::vector<std::string>& Kinds,
    const std::vector<int>& Generations, unsigned long K, unsigned long G)
{
    // The kinds with one identifier in every generation: "if Kind = hkX then Result := Name".
    for (size_t P = Routine.find("Kind = "); P != std::string::npos; P = Routine.find("Kind = ", P + 1)) {
        const std::string Kind = WordBefore(Routine, Routine.find(" then", P));
        const size_t Assign = Routine.find("Result := ", P);
        const std::string Name = Trim(Routine.substr(Assign + 10, Routine.find_first_of(";\n", Assign) - Assign - 10));
        if (K < Kinds.size() && Kinds[K] == Kind) {
            const size_t Const = Declarations.find(Name + ": TGUID = '");
            if (Const == std::string::npos)
                throw std::runtime_error("no constant " + Name);
            const size_t Q = Declarations.find('\'', Const);
            return ParseGuid(Declarations.substr(Q + 1, Declarations.find('\'', Q + 1) - Q - 1));
        }
    }
    GUID Id{};
    bool Known = K > 0 && K < Kinds.size();
    bool IsGeneration = false;
    for (int Generation : Generations)
        IsGeneration = IsGeneration || Generation == static_cast<int>(G);
    if (!Known || !IsGeneration)
        return Id;
    Id.Data1 = Assigned(Routine, "Result.D1", K, G);
    Id.Data2 = static_cast<unsigned short>(Assigned(Routine, "Result.D2", K, G));
    Id.Data3 = static_cast<unsigned short>(Assigned(Routine, "Result.D3", K, G));
    for (int I = 0; I < 8; ++I)
        Id.Data4[I] = static_cast<unsigned char>(Assigned(Routine, "Result.D4[" + std::to_string(I) + "]", K, G));
    return Id;
}

bool SameGuid(const GUID& A, const GUID& B)
{
    return A.Data1 == B.Data1 && A.Data2 == B.Data2 && A.Data3 == B.Data3 && std::memcmp(A.Data4, B.Data4, 8) == 0;
}

// A kind's name without its prefix and a leading "ZT" ("hiZTComponent" and
// "hkComponent" are both "Component").
std::string KindStem(std::string Name)
{
    Name = Name.substr(2);
    if (Name.compare(0, 2, "ZT") == 0)
        Name = Name.substr(2);
    return Name;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs(
            "usage: host_intf_matches HOST_INTF_H HOST_IIDS_H ZTHOSTINTF_PAS HOST_GENERATIONS_INC "
            "ZTADAPTERHOST_PAS\n",
            stderr);
        return 2;
    }
    try {
        const std::vector<TInterface> Cpp = ReadCppInterfaces(ReadFile(argv[1]));
        const std::vector<std::string> CppKinds =
            ReadEnumeration(StripCppComments(ReadFile(argv[2])), "enum TZTHostInterface", '{', '}');
        const std::string Pascal = StripPascalComments(ReadFile(argv[3]) + ReadFile(argv[4]));
        const std::string Host = StripPascalComments(ReadFile(argv[5]));
        const std::vector<TInterface> Pas = ReadPascalInterfaces(Pascal);
        const std::vector<std::string> PasKinds = ReadEnumeration(Pascal, "TZTHostKind = (", '(', ')');

        // The kinds: the same, in the same order (the Pascal list starts with hkNone).
        if (CppKinds.empty() || CppKinds.back() != "hiZTHostInterfaceEnd" ||
            static_cast<int>(CppKinds.size()) != static_cast<int>(hiZTHostInterfaceEnd))
            Differ("the C++ kinds do not end with hiZTHostInterfaceEnd at its value");
        if (PasKinds.size() != CppKinds.size())
            Differ("the Pascal kinds are " + std::to_string(PasKinds.size() - 1) + ", the C++ ones " +
                std::to_string(CppKinds.size() - 1));
        for (size_t I = 1; I < std::min(PasKinds.size(), CppKinds.size()); ++I)
            if (KindStem(PasKinds[I]) != KindStem(CppKinds[I - 1]))
                Differ(
                    "kind " + std::to_string(I) + " is " + CppKinds[I - 1] + " in C++, " + PasKinds[I] + " in Pascal");

        // Which Pascal interface plays each kind: "hkX: Result := IHostY;" in ZTAdapterHostBase.pas.
        std::map<std::string, std::string> Plays;
        const std::string KindGuid = PascalRoutine(Host, "function KindGuid(");
        for (size_t P = KindGuid.find("hk"); P != std::string::npos; P = KindGuid.find("hk", P + 1)) {
            const size_t Colon = KindGuid.find(':', P);
            const size_t Assign = KindGuid.find(":= ", Colon);
            if (KindGuid.compare(Colon, 3, ": R") != 0)
                continue;
            Plays[Trim(KindGuid.substr(P, Colon - P))] =
                Trim(KindGuid.substr(Assign + 3, KindGuid.find(';', Assign) - Assign - 3));
        }

        std::map<std::string, const TInterface*> PasByName;
        for (const TInterface& I : Pas)
            PasByName[I.Name] = &I;
        // The C++ interface paired with each Pascal one (IZTUnknown with IUnknown).
        std::map<std::string, std::string> PascalOf = {{"IZTUnknown", "IUnknown"}};
        for (const TInterface& I : Cpp) {
            size_t Ordinal = 0;
            for (size_t K = 0; K < CppKinds.size(); ++K)
                if (CppKinds[K] == I.Kind)
                    Ordinal = K + 1;
            if (Ordinal == 0 || Ordinal >= PasKinds.size()) {
                Differ(I.Name + " has no kind that Pascal knows");
                continue;
            }
            const auto Played = Plays.find(PasKinds[Ordinal]);
            if (Played == Plays.end()) {
                std::printf("host_intf_matches: %s (%s) is not played by the adapter\n", I.Name.c_str(),
                    PasKinds[Ordinal].c_str());
                continue;
            }
            if (!PasByName.count(Played->second))
                Differ(I.Name + " is played by " + Played->second + ", which ZTHostIntf.pas does not declare");
            else
                PascalOf[I.Name] = Played->second;
        }

        // Each interface: parent, methods, their parameter and result kinds.
        auto Translated = [&](const std::string& Kind) {
            const size_t Colon = Kind.find(':');
            if (Colon == std::string::npos || Kind.compare(0, 8, "pointer:") == 0)
                return Kind;
            const auto Found = PascalOf.find(Kind.substr(Colon + 1));
            return Kind.substr(0, Colon + 1) + (Found == PascalOf.end() ? "?" + Kind.substr(Colon + 1) : Found->second);
        };
        size_t MethodsCompared = 0;
        for (const TInterface& I : Cpp) {
            if (!PascalOf.count(I.Name))
                continue;
            const TInterface& P = *PasByName[PascalOf[I.Name]];
            if (Translated("in:" + I.Parent) != "in:" + P.Parent)
                Differ(P.Name + " inherits " + P.Parent + "; " + I.Name + " inherits " + I.Parent);
            if (I.Methods.size() != P.Methods.size())
                Differ(P.Name + " has " + std::to_string(P.Methods.size()) + " methods, " + I.Name + " " +
                    std::to_string(I.Methods.size()));
            for (size_t M = 0; M < std::min(I.Methods.size(), P.Methods.size()); ++M) {
                const TMethod& C = I.Methods[M];
                const TMethod& Q = P.Methods[M];
                const std::string Where = P.Name + " method " + std::to_string(M + 1) + " ";
                ++MethodsCompared;
                if (C.Name != Q.Name) {
                    Differ(Where + Q.Name + " is " + C.Name + " in " + I.Name);
                    continue;
                }
                if (Translated(C.Result) != Q.Result)
                    Differ(Where + Q.Name + " gives " + Q.Result + ", in C++ " + Translated(C.Result));
                if (C.Params.size() != Q.Params.size())
                    Differ(Where + Q.Name + " takes " + std::to_string(Q.Params.size()) + " parameters, in C++ " +
                        std::to_string(C.Params.size()));
                for (size_t A = 0; A < std::min(C.Params.size(), Q.Params.size()); ++A)
                    if (Translated(C.Params[A]) != Q.Params[A])
                        Differ(Where + Q.Name + " parameter " + std::to_string(A + 1) + " is " + Q.Params[A] +
                            ", in C++ " + Translated(C.Params[A]));
            }
        }

        // The identifiers of every kind in every generation (and in numbers
        // that are none, which must give the null identifier on both sides).
        const std::string HostIID = PascalRoutine(Pascal, "function HostIID(");
        const std::string IsGeneration = PascalRoutine(Pascal, "function IsGeneration(");
        std::vector<int> Generations;
        for (size_t P = IsGeneration.find("G = "); P != std::string::npos; P = IsGeneration.find("G = ", P + 1))
            Generations.push_back(std::stoi(IsGeneration.substr(P + 4)));
        size_t IdsCompared = 0;
        for (int G = 0; G < 256; ++G) {
            bool Pas = false;
            for (int Generation : Generations)
                Pas = Pas || Generation == G;
            if (Pas != ZTIsHostGeneration(G))
                Differ(std::to_string(G) + " is a generation on one side only");
            for (unsigned long K = 0; K <= CppKinds.size(); ++K) {
                const GUID C = ZTHostIID(static_cast<TZTHostInterface>(K), G);
                const GUID P = PascalHostIID(HostIID, Pascal, PasKinds, Generations, K, G);
                ++IdsCompared;
                if (!SameGuid(C, P))
                    Differ("kind " + std::to_string(K) + " in generation " + std::to_string(G) + ": C++ " +
                        GuidText(C) + ", Pascal " + GuidText(P));
            }
        }
        if (Differences == 0)
            std::printf("host_intf_matches: %zu interfaces, %zu methods, %zu identifiers agree\n", PascalOf.size() - 1,
                MethodsCompared, IdsCompared);
    } catch (const std::exception& Error) {
        std::printf("host_intf_matches: %s\n", Error.what());
        return 1;
    }
    return Differences == 0 ? 0 : 1;
}
