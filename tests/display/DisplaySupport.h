#pragma once
// Shared by the tests that run the real program on an X display of its own (Xvfb): child
// processes, the display, the program's environment and settings.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace wt_display {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls cond until it holds or the limit passes; generous limits keep a loaded machine green.
inline bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

// A child process; killed and reaped if the test leaves early.
class TChild {
public:
    TChild() = default;
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    ~TChild() {
        if (FPid > 0 && !FReaped) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    // argv[0] is looked up on PATH; extraFd, if any, becomes the child's descriptor 3.
    void Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const fs::path& cwd, const fs::path& log, int extraFd = -1) {
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        FPid = ::fork();
        if (FPid == 0) {
            int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) { ::dup2(out, 1); ::dup2(out, 2); }
            if (extraFd >= 0) ::dup2(extraFd, 3);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::execvpe(args[0], args.data(), envp.data());
            ::_exit(127);
        }
    }
    pid_t Pid() const { return FPid; }
    // The wait status once the child ended within the limit.
    bool Ended(std::chrono::milliseconds limit, int& status) {
        const bool ended = WaitFor([&] {
            if (FReaped) return true;
            if (::waitpid(FPid, &FStatus, WNOHANG) == FPid) FReaped = true;
            return FReaped;
        }, limit);
        status = FStatus;
        return ended;
    }
    // Processor time used so far, all threads, in clock ticks.
    long long CpuTicks() const {
        std::string stat = ReadFile("/proc/" + std::to_string(FPid) + "/stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream rest(stat.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::atoll(field.c_str());
            if (i == 15) stime = std::atoll(field.c_str());
        }
        return utime + stime;
    }

private:
    pid_t FPid = -1;
    bool FReaped = false;
    int FStatus = 0;
};

inline std::vector<std::string> ProgramEnvironment(const std::string& display, const fs::path& runtime) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        if (key == "DISPLAY" || key == "QT_QPA_PLATFORM" || key == "WAYLAND_DISPLAY" || key == "XDG_RUNTIME_DIR")
            continue;
        env.push_back(kv);
    }
    env.push_back("DISPLAY=:" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    return env;
}

inline const char* const kSettings =
    "[PARAMETERS]\nmass=9.1095E-31\nlambda=1E-8\nL=0.5\nslits=7\nd=1E-8\nslite width=1E-8\n"
    "sigma0=2E-9\nslits1=7\nd1=1E-8\nslite width1=1E-8\nsigma1=2E-9\n"
    "[AXIS]\nX-scale=1:1\nZ-scale=1:1\nP-scale=1:1\n"
    "[2D]\nnx=%NX%\nnz=%NZ%\nnxb=150\ndxb=0.5\nstep=1\nnzt=1\n";

inline std::string Settings(int nx, int nz) {
    std::string s = kSettings;
    s.replace(s.find("%NX%"), 4, std::to_string(nx));
    s.replace(s.find("%NZ%"), 4, std::to_string(nz));
    return s;
}

inline ino_t Inode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The real program in a folder of its own on an X display of its own.
class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OnPath("Xvfb")) << "Xvfb is not installed (tools/setup.sh installs it)";
        char tmpl[] = "/tmp/wt-display-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        FRoot = tmpl;
        FBin = FRoot / "bin";
        fs::create_directories(FBin);
        fs::create_directories(FRoot / "runtime");
        fs::permissions(FRoot / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        // A private copy: the program keeps its settings beside itself.
        fs::copy_file(WT_PROGRAM, FBin / "wavetrellis");
        StartDisplay();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "program output:\n" << ReadFile(FRoot / "program.log");
        FProgram.reset();
        FServer.reset();
        std::error_code ec;
        fs::remove_all(FRoot, ec);
    }

    // The server picks a free display itself and names it once it accepts connections.
    void StartDisplay() {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        FServer = std::make_unique<TChild>();
        FServer->Start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                       ProgramEnvironment("0", FRoot / "runtime"), FRoot, FRoot / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        const bool named = WaitFor([&] {
            if (::poll(&pfd, 1, 0) > 0) {
                char c;
                if (::read(fds[0], &c, 1) != 1) return true;
                if (c == '\n') return true;
                number += c;
            }
            return false;
        }, 60s);
        ::close(fds[0]);
        ASSERT_TRUE(named && !number.empty()) << ReadFile(FRoot / "xvfb.log");
        FDisplay = number;
    }

    void StartProgram() {
        FProgram = std::make_unique<TChild>();
        FProgram->Start({(FBin / "wavetrellis").string()}, ProgramEnvironment(FDisplay, FRoot / "runtime"), FBin,
                        FRoot / "program.log");
    }


    fs::path FRoot, FBin;
    std::string FDisplay;
    std::unique_ptr<TChild> FServer, FProgram;
};

// A place on the screen.
struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The program's main window driven and watched with the X tools (xdotool, import).
class WindowOnDisplay : public ProgramOnDisplay {
protected:
    void SetUp() override {
        ProgramOnDisplay::SetUp();
        if (HasFatalFailure()) return;
        for (const char* tool : {"xdotool", "import"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (tools/setup.sh installs it)";
    }

    // A command on the test's display; its standard output.
    std::string Run(const std::string& command) {
        const std::string line = "DISPLAY=:" + FDisplay + " " + command + " 2>>" + (FRoot / "tools.log").string();
        std::string out;
        if (FILE* p = ::popen(line.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            ::pclose(p);
        }
        return out;
    }
    // The program has used no processor time over the span (more than one step of any timer
    // it may have armed).
    void WaitIdle(std::chrono::milliseconds span = 300ms) {
        long long last = -1;
        ASSERT_TRUE(WaitFor([&] {
            const long long now = FProgram->CpuTicks();
            const bool still = now == last;
            last = now;
            if (!still) std::this_thread::sleep_for(span);
            return still;
        }, 60s)) << "the program never went idle";
    }
    std::string MainWindowId() { return Run("xdotool search --name '^Wavetrellis v. 2.28$' | head -1"); }
    // The main window's place on the screen.
    TGeometry Window() {
        TGeometry g;
        const std::string id = MainWindowId();
        EXPECT_FALSE(id.empty()) << "no main window";
        const std::string shell = Run("xdotool getwindowgeometry --shell " + id);
        std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.X, &g.Y, &g.Width, &g.Height);
        return g;
    }
    // The chart's area: the window without the parameter panel (right) and the status line.
    TGeometry Chart() {
        TGeometry w = Window();
        return {w.X, w.Y, w.Width - kPanelWidth, w.Height - kStatusHeight};
    }
    // A point of the parameter panel, from the panel's top left corner, on the screen.
    std::string PanelPoint(int x, int y) {
        const TGeometry w = Window();
        return std::to_string(w.X + w.Width - kPanelWidth + x) + " " + std::to_string(w.Y + y);
    }
    // The area's pixels as raw RGB.
    std::string Shot(const TGeometry& c) {
        const fs::path file = FRoot / "shot.rgb";
        fs::remove(file);
        Run("import -window root -crop " + std::to_string(c.Width) + "x" + std::to_string(c.Height) + "+" +
            std::to_string(c.X) + "+" + std::to_string(c.Y) + " -depth 8 rgb:" + file.string());
        return ReadFile(file);
    }
    static size_t DifferentPixels(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size()) / 3;
        size_t n = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3) n += a.compare(i, 3, b, i, 3) != 0;
        return n;
    }
    // The program's windows on screen: the main window and any open menu or list.
    int VisibleWindows() {
        std::istringstream ids(Run("xdotool search --onlyvisible --class '^wavetrellis$'"));
        int n = 0;
        for (std::string id; std::getline(ids, id);) n += !id.empty();
        return n;
    }

    static constexpr int kPanelWidth = 272, kStatusHeight = 29;
};

}  // namespace wt_display
