/*
 * Parses the program's arguments in two passes. The desktop options take the arguments they know
 * and hand back the rest, and the loop here assigns each remaining argument to a field of the
 * command line. It returns the first error text and leaves the fields set so far in place.
 * takeValue accepts both spellings of valued options and moves the index past a separate value.
 */
#include "app/VantorraCommandLine.h"

#include "platform/services/PermissionStore.h"
#include "platform/services/URLOpener.h"

#include <string_view>

namespace {

// "--name value" or "--name=value"; nullopt when `argument` is not `name`.
std::optional<std::string> takeValue(const std::vector<std::string>& arguments, std::size_t& i,
                                     std::string_view name, std::optional<std::string>& error) {
    const std::string& argument = arguments[i];
    if (argument == name) {
        // A name given as the last argument has no value: the error is set for the caller, and
        // nullopt makes the caller's later branches fall through to it.
        if (i + 1 >= arguments.size()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        return arguments[++i];
    }
    // The '=' check keeps an argument such as "--setx=1" from matching "--set". "--data-dir="
    // gives an empty value, which folderValue then refuses.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<std::string> folderValue(const std::string& name, const std::string& value) {
    if (value.empty())
        return name + " needs a folder";
    return std::nullopt;
}

} // namespace

std::optional<std::string> VantorraCommandLine::parse(const std::vector<std::string>& arguments,
                                                      VantorraCommandLine& commandLine) {
    std::vector<std::string> rest;
    if (auto error = platform::DesktopOptions::parse(arguments, commandLine.desktop, &rest))
        return error;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        std::optional<std::string> error;
        const std::string& argument = rest[i];
        if (argument == "--help" || argument == "-h") {
            commandLine.help = true;
        } else if (argument == "--check-only") {
            commandLine.checkOnly = true;
        } else if (argument == "--reset-permissions") {
            commandLine.resetPermissions = true;
        } else if (auto value = takeValue(rest, i, "--data-dir", error)) {
            if (auto bad = folderValue("--data-dir", *value))
                return bad;
            commandLine.dataDir = std::filesystem::path(*value);
        } else if (auto value = takeValue(rest, i, "--resources", error)) {
            if (auto bad = folderValue("--resources", *value))
                return bad;
            commandLine.resources = std::filesystem::path(*value);
        } else if (auto value = takeValue(rest, i, "--overlay", error)) {
            if (auto bad = folderValue("--overlay", *value))
                return bad;
            commandLine.overlay = std::filesystem::path(*value);
        } else if (auto value = takeValue(rest, i, "--set", error)) {
            const auto equals = value->find('=');
            // A missing '=' or an empty key is refused. An empty value is kept, so "A=" stores A
            // with an empty string, and "A=B=C" splits at the first '=' into A and B=C.
            if (equals == std::string::npos || equals == 0)
                return "--set takes KEY=VALUE, not \"" + *value + "\"";
            commandLine.settings.emplace_back(value->substr(0, equals), value->substr(equals + 1));
        } else if (auto value = takeValue(rest, i, "--open-url", error)) {
            // Only the application's own links: the command line never opens anything outside it.
            const auto handOff = platform::URLOpener::check(*value);
            // check returns nothing for a link it cannot read, and a readable link of any kind but
            // Application is refused too; the link stored is the one check returns.
            if (!handOff || handOff->kind != platform::HandOffKind::Application)
                return "--open-url takes a " + std::string(platform::URLOpener::kApplicationScheme) +
                       ": link, not \"" + *value + "\"";
            commandLine.openURL = handOff->url;
        } else if (error) {
            return error;
        } else {
            return "unknown argument \"" + argument + "\"";
        }
        if (error)
            return error;
    }
    return std::nullopt;
}

void VantorraCommandLine::applyToPermissions(platform::PermissionStore& permissions) const {
    if (resetPermissions)
        permissions.forgetAnswers();
}
