#include "platform/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace platform {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        problem = std::filesystem::exists(file, ec) ? "cannot be opened" : "missing";
        return std::nullopt;
    }
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        problem = "is over " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "is not JSON";
        return std::nullopt;
    }
    return document;
}

bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& document, std::string& problem) {
    const std::string text = document.dump(2) + "\n";
    const std::filesystem::path temp = std::filesystem::path(file).concat(".temp");
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        problem = std::string("cannot create ") + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         ::fsync(::fileno(out)) == 0;
    const int error = errno;
    if (std::fclose(out) != 0 || !written) {
        problem = std::string("cannot write ") + temp.string() + ": " + std::strerror(written ? errno : error);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        problem = "cannot replace " + file.string() + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform
