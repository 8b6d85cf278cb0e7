// Stands in for the outside mailer in the tests: it keeps what it was given (its arguments,
// the hand-off file and that file's mode) in the folder LEVELKULDO_HELYETTES_NAPLO, then
// answers as LEVELKULDO_HELYETTES_MOD tells: "valasz" (the default) writes the answer file,
// "nincsvalasz" writes none, "hibakod" writes it and exits with 3, "osszeomlik" writes it and
// aborts, "alszik" sleeps a minute first.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

std::string Kornyezet(const char* nev)
{
    const char* v = std::getenv(nev);
    return v ? v : "";
}

void Ir(const std::string& fajl, const std::string& tartalom)
{
    std::ofstream ki(fajl, std::ios::binary);
    ki << tartalom;
}

std::string Mod(const std::string& ut)
{
    struct stat st {};
    if (::stat(ut.c_str(), &st) != 0)
        return "nincs";
    char s[16];
    std::snprintf(s, sizeof s, "%o", static_cast<unsigned>(st.st_mode & 07777));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string naplo = Kornyezet("LEVELKULDO_HELYETTES_NAPLO");
    const std::string mod = Kornyezet("LEVELKULDO_HELYETTES_MOD");
    std::string argumentumok;
    for (int i = 1; i < argc; ++i)
        argumentumok += std::string(argv[i]) + "\n";
    if (!naplo.empty())
        Ir(naplo + "/argumentumok.txt", argumentumok);

    const std::string elotag = "/f:\"";
    const std::string arg = argc == 2 ? argv[1] : "";
    if (arg.size() <= elotag.size() + 1 || arg.compare(0, elotag.size(), elotag) != 0 || arg.back() != '"')
        return 64;
    const std::string fajl = arg.substr(elotag.size(), arg.size() - elotag.size() - 1);
    if (fajl.size() < 4 || fajl.compare(fajl.size() - 4, 4, ".dat") != 0)
        return 65;

    if (!naplo.empty()) {
        Ir(naplo + "/mod.txt", Mod(fajl));
        Ir(naplo + "/mappamod.txt", Mod(std::filesystem::path(fajl).parent_path().string()));
        std::error_code hiba;
        std::filesystem::copy_file(fajl, naplo + "/atadas.dat", std::filesystem::copy_options::overwrite_existing,
                                   hiba);
    }
    if (mod == "alszik")
        std::this_thread::sleep_for(std::chrono::seconds(60));
    if (mod != "nincsvalasz")
        Ir(fajl.substr(0, fajl.size() - 4) + "-ok.dat", "OK");
    if (mod == "osszeomlik")
        std::abort();
    return mod == "hibakod" ? 3 : 0;
}
