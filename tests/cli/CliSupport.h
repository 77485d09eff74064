#pragma once
// Runs vel as a program for the command-line tests: a temporary folder with its own
// settings store (XDG_CONFIG_HOME) and inputs, and the exit status and output of a run.

#include "support/TempFiles.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace vel::test {

struct VelRun {
    int status = -1;
    std::string out, err;
};

// A temporary folder with its own settings store (XDG_CONFIG_HOME) and inputs.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("cli");
        config_ = dir_ + "/config";
        ::mkdir(config_.c_str(), 0777);
        ::mkdir((config_ + "/Teralune Lab").c_str(), 0777);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void file(const std::string& name, const std::string& text) { WriteFile(path(name), text); }
    void folder(const std::string& name) { ::mkdir(path(name).c_str(), 0777); }
    std::string storeFile() const { return config_ + "/Teralune Lab/Vel.conf"; }

    // With `interrupted`, vel starts with an interrupt already pending (sent while the
    // signal was blocked), so it arrives as soon as vel is ready for it.
    // Environment variables the next runs set (LANG, LC_ALL ...), and the user they run
    // as (-1: this process's); a run as another user needs root.
    void setEnv(const std::string& name, const std::string& value) {
        env_.emplace_back(name, value);
    }
    // The program that user runs is a copy in this test's folder: the build folder may
    // lie under a private one (a clone in a mktemp folder) that no other user can reach.
    void runAs(int uid) {
        uid_ = uid;
        exe_ = path("vel");
        std::filesystem::copy_file(VEL_EXE, exe_,
                                   std::filesystem::copy_options::overwrite_existing);
        ::chmod(exe_.c_str(), 0755);
    }
    // The data segment limit of the next runs (RLIMIT_DATA), in bytes; 0: none.
    void limitData(unsigned long long bytes) { dataLimit_ = bytes; }
    // The address-space limit of the next runs (RLIMIT_AS, as `ulimit -v`), in bytes.
    void limitAddressSpace(unsigned long long bytes) { addressLimit_ = bytes; }

    VelRun vel(std::vector<std::string> args, bool interrupted = false) {
        VelRun r;
        std::string out = path("stdout"), err = path("stderr");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("VEL_CODEPAGE");
            for (auto& e : env_)
                ::setenv(e.first.c_str(), e.second.c_str(), 1);
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            ::dup2(o, 1);
            ::dup2(e, 2);
            if (::chdir(dir_.c_str()) != 0)
                ::_exit(127);
            if (dataLimit_ != 0) {
                struct rlimit rl = {dataLimit_, dataLimit_};
                ::setrlimit(RLIMIT_DATA, &rl);
            }
            if (addressLimit_ != 0) {
                struct rlimit rl = {addressLimit_, addressLimit_};
                ::setrlimit(RLIMIT_AS, &rl);
            }
            if (uid_ >= 0 && (::setgid(static_cast<gid_t>(uid_)) != 0 ||
                              ::setuid(static_cast<uid_t>(uid_)) != 0))
                ::_exit(126);
            std::vector<char*> argv{&exe_[0]};
            for (std::string& a : args)
                argv.push_back(&a[0]);
            argv.push_back(nullptr);
            if (interrupted) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGINT);
                sigprocmask(SIG_BLOCK, &set, nullptr);
                ::kill(::getpid(), SIGINT);
            }
            ::execv(exe_.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        ::unlink(out.c_str());
        ::unlink(err.c_str());
        return r;
    }

    std::string dir_, config_;
    std::string exe_ = VEL_EXE;
    std::vector<std::pair<std::string, std::string>> env_;
    int uid_ = -1;
    unsigned long long dataLimit_ = 0;
    unsigned long long addressLimit_ = 0;
};

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace vel::test
