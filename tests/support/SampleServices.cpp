#include "support/SampleServices.h"

#ifndef HV_SAMPLE_SERVICES_EXE
#define HV_SAMPLE_SERVICES_EXE ""
#endif

namespace testsupport {

SampleServices::SampleServices(std::vector<std::string> extraArguments) {
    std::vector<std::string> arguments = {"serve",
                                          "--port",
                                          "0",
                                          "--certs",
                                          (m_folder.path() / "certs").string(),
                                          "--overlay-out",
                                          overlayFolder().string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    m_process = std::make_unique<ChildProcess>(HV_SAMPLE_SERVICES_EXE, arguments,
                                               std::map<std::string, std::string>{
                                                   {"VANTORRA_DEMO_EMAIL", kDemoEmail},
                                                   {"VANTORRA_DEMO_PASSWORD", kDemoPassword},
                                                   {"VANTORRA_DATA_DIR", m_folder.path().string()},
                                               });
    if (!m_process->started())
        return;
    const std::string prefix = "listening on ";
    if (auto line = m_process->waitForLine(prefix, 30.0))
        m_origin = line->substr(prefix.size());
}

std::filesystem::path SampleServices::caCertificate() const {
    return m_folder.path() / "certs" / "ca.pem";
}

} // namespace testsupport
