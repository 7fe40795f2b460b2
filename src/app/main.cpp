#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPalette>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/command_line.h"
#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/common/program_info.h"
#include "dbus/dbus_notifier.h"
#include "gui/first_run.h"
#include "gui/guarded_application.h"
#include "gui/main_window.h"
#include "gui/program_instance.h"
#include "gui/qt_platform.h"
#include "qt/unix_signal_watcher.h"
#ifdef NALVO_HAVE_KEYCHAIN
#include "dbus/keychain_secret_store.h"
#endif

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

// The files a new program folder starts with: beside an installed program, or in the source
// tree this program was built from.
fs::path dataFolder(const fs::path& executableFolder) {
    for (const fs::path& candidate :
         {executableFolder / "data", executableFolder / ".." / "share" / "nalvoirc"}) {
        std::error_code ignored;
        if (fs::is_directory(candidate, ignored)) return candidate;
    }
    return NALVO_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version must work without a display, so they are read before Qt starts.
    std::vector<std::string> args(argv + 1, argv + argc);
    const nalvo::CommandLine command = nalvo::parseCommandLine(args);
    if (!command.error.empty()) {
        std::fprintf(stderr, "nalvoirc: %s\n%s", command.error.c_str(),
                     nalvo::commandLineHelp().c_str());
        return 2;
    }
    if (command.help) {
        std::fputs(nalvo::commandLineHelp().c_str(), stdout);
        return 0;
    }
    if (command.version) {
        std::printf("NalvoIRC %s\n", std::string(nalvo::kProgramVersion).c_str());
        return 0;
    }

    nalvo::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("NalvoIRC");
    // Wayland matches the window with its launcher and icon by this name.
    QGuiApplication::setDesktopFileName("org.nalvoirc.NalvoIRC");
    QApplication::setApplicationVersion(
        QString::fromStdString(std::string(nalvo::kProgramVersion)));

    const fs::path executableFolder = QApplication::applicationDirPath().toStdString();
    nalvo::ProgramFolderSources sources;
    if (command.home) sources.homeArgument = fs::path(*command.home);
    sources.homeVariable = environmentPath("NALVO_HOME");
    sources.executableFolder = executableFolder;
    sources.xdgConfigHome = environmentPath("XDG_CONFIG_HOME");
    sources.userHome = QDir::homePath().toStdString();
    const fs::path folder = fs::absolute(nalvo::chooseProgramFolder(sources));
    // One client per program folder, claimed before anything in it is written: a later launch
    // hands its link to the client that runs there and ends.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    nalvo::ProgramInstance instance(folder);
    QStringList handed;
    for (const std::string& arg : args)
        handed << QString::fromLocal8Bit(arg.c_str());
    switch (instance.claim(handed)) {
        case nalvo::ProgramInstance::Claim::Owner:
            break;
        case nalvo::ProgramInstance::Claim::HandedOver:
            return 0;
        case nalvo::ProgramInstance::Claim::Busy: {
            const std::string text = "Another NalvoIRC runs on " + folder.string() +
                                     " and does not answer.  Close it, then start again.";
            std::fprintf(stderr, "nalvoirc: %s\n", text.c_str());
            QMessageBox::warning(nullptr, "NalvoIRC", QString::fromStdString(text));
            return 1;
        }
    }
    const nalvo::Result prepared =
        nalvo::prepareProgramFolder(folder, dataFolder(executableFolder));
    if (!prepared.ok()) {
        if (!fs::is_directory(folder)) {
            QMessageBox::critical(nullptr, "NalvoIRC", QString::fromStdString(prepared.message()));
            return 1;
        }
        // A folder that is there runs the client; a read-only one is reported by the client.
        if (nalvo::programFolderWritable(folder))
            QMessageBox::warning(nullptr, "NalvoIRC", QString::fromStdString(prepared.message()));
    }

    nalvo::QtPlatform platform;
#ifdef NALVO_HAVE_KEYCHAIN
    // Asked only when a password is needed or saved: start-up never waits on the bus.
    nalvo::KeychainSecretStore secrets;
    platform.platform().secrets = &secrets;
#endif
    nalvo::NalvoClient client(platform.platform(), folder);
    // A first run on a dark desktop starts in the dark theme.
    client.setDarkDesktop(QApplication::palette().color(QPalette::Window).lightness() < 128);
    const nalvo::LoginIdentity login = nalvo::currentLogin();
    client.setLoginName(login.name);
    client.startUp();
    nalvo::DbusNotifier notifier([&client](std::uint64_t conversation) {
        client.desktopAlerts().noticeActivated(conversation);
    });
    client.desktopAlerts().setNotifier(&notifier);
    nalvo::MainWindow window(client, platform);
    platform.prompts().setParent(&window);
    window.restorePlacement();
    window.show();
    // The end-to-end benchmark times the window: stamp the end of the first pass of the loop,
    // when the window has been laid out and painted.
    if (qEnvironmentVariableIsSet("NALVO_TRACE_STARTUP"))
        QTimer::singleShot(0, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::fprintf(stderr, "shown %lld\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        });

    // A new user chooses a nickname before anything connects; the command line's link waits.
    nalvo::FirstRun firstRun(client, window);
    // SIGINT and SIGTERM close the window the same orderly way as the user does.
    nalvo::UnixSignalWatcher signalWatcher([&window, &firstRun](int) {
        firstRun.cancel();
        window.close();
    });
    firstRun.begin(login);
    for (const nalvo::IrcUrl& url : command.urls)
        firstRun.open(url);
    // Another launch on this folder: the window comes to the front and opens its link.
    QObject::connect(&instance, &nalvo::ProgramInstance::argumentsReceived, &window,
                     [&window, &firstRun](const QStringList& arguments) {
                         window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                         window.show();
                         window.raise();
                         window.activateWindow();
                         std::vector<std::string> words;
                         for (const QString& argument : arguments)
                             words.push_back(argument.toLocal8Bit().toStdString());
                         const nalvo::CommandLine handedLine = nalvo::parseCommandLine(words);
                         for (const nalvo::IrcUrl& url : handedLine.urls)
                             firstRun.open(url);
                     });
    const int code = app.exec();
    client.desktopAlerts().setNotifier(nullptr);
    return code;
}
