#!/usr/bin/env python3
"""Measures opening the main product's key editor with the real programs, the kit already running:
the stand-in on a score, the kit started and idle, then a click on the product's menu entry.

    scripts/measure-open.py BUILD_DIR SCORE.json [--runs N]

Prints, per run, the time from the click to the key editor's first paint, split into its steps
(the stand-in's plug-in run up to its launch of the kit, the later launch handing its command line
to the running kit, the kit's request, the stand-in's reply, the kit's work up to the first paint)
and, for large replies, into the stand-in's share up to the reply's arrival and the kit's share from
there (reading and model build up to the open window, then the first paint); and the kit's resident
size after it against the reply's size, with the page faults the kit took from the click to a
second after the first paint. The clicks go over one control connection held open, so
the measuring tool's own start is no part of them.
Uses port 1898: run it where that port is free (a private network namespace) and with a display
(xvfb-run)."""
import argparse, importlib.util, os, re, shutil, subprocess, sys, tempfile, threading, time

ENTRY = "Lumivar Studio 2026.10.15"
HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("host_menu_click", os.path.join(HERE, "host-menu-click.py"))
menu = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(menu)


def trusted_members():
    text = open(os.path.join(HERE, "..", "hostsim", "session", "HostConfig.h")).read()
    body = text[text.index("c.trustedMembers = {"):]
    body = re.sub(r"//[^\n]*", "", body[:body.index("};")])
    return [a for m in re.findall(r'"([^"]+)"', body) for a in ("--trust", m)]


class Lines:
    """A process's output lines with the time each arrived."""

    def __init__(self, stream):
        self.lines, self.cond = [], threading.Condition()
        threading.Thread(target=self.pump, args=(stream,), daemon=True).start()

    def pump(self, stream):
        for raw in stream:
            with self.cond:
                self.lines.append((time.monotonic(), raw.decode(errors="replace")))
                self.cond.notify_all()

    def find(self, text, after=0.0):
        """The first line holding text at or after the time, with its time; None when there is none."""
        with self.cond:
            return next(((t, line) for t, line in self.lines if t >= after and text in line), None)

    def last(self, text, after, before):
        """The time of the last line holding text between the two times; None when there is none."""
        with self.cond:
            return next((t for t, line in reversed(self.lines) if after <= t <= before and text in line), None)

    def wait_for(self, text, after=0.0, timeout=120):
        end = time.monotonic() + timeout
        with self.cond:
            while True:
                for t, line in self.lines:
                    if t >= after and text in line:
                        return t
                if not self.cond.wait(end - time.monotonic()):
                    sys.exit(f"no '{text}' within {timeout} s")


def finish_welcome_wizard(data_home):
    """Marks the product's welcome wizard finished, as after an earlier run, in the kit's folder
    (the one holding the plug-ins the kit installed)."""
    kits = [os.path.join(root, d) for root, dirs, _ in os.walk(data_home) for d in dirs if d == "(O) Orvanta Tools"]
    if not kits:
        sys.exit("the kit installed no plug-ins")
    state = os.path.join(kits[0], "App", "temp", "Lumivar")
    os.makedirs(state, exist_ok=True)
    with open(os.path.join(state, "lmv-state.xml"), "w") as f:
        f.write('<LMV_STATE welcomeWizardFinished="1"/>')


def rss_mb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0


def page_faults(pid):
    """The process's page faults so far, minor and major."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[7]) + int(fields[9])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("score")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    home = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    host = subprocess.Popen([os.path.join(args.build, "bin", "hostsim"), "--port", "1898", "--control", "--strict",
                             "--log-timings",
                             "--score", os.path.abspath(args.score)] + trusted_members(),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    kit = None
    try:
        hostlog = Lines(host.stdout)
        hostlog.wait_for("hostsim listening")
        kit = subprocess.Popen([os.path.join(args.build, "bin", "Orvanta Tools")], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, env=env)
        log = Lines(kit.stdout)
        log.wait_for("Kit core started")
        finish_welcome_wizard(env["XDG_DATA_HOME"])
        control = menu.connect(1898)
        menu.ensure_entry(control, ENTRY, env)
        time.sleep(2)
        for run in range(args.runs):
            faults = page_faults(kit.pid)
            click = time.monotonic()
            menu.click(control, ENTRY)
            launched = hostlog.wait_for("hostsim: launched", after=click)
            told = log.wait_for("Another launch handed over its command line", after=click)
            requested = hostlog.wait_for("hostsim: call received", after=told)
            opened = log.wait_for("Lumivar: key editor open", after=click)
            painted = log.wait_for("Lumivar: key editor first paint", after=click)
            time.sleep(1)
            replied = hostlog.last("hostsim: reply ready", requested, opened) or requested
            rss = rss_mb(kit.pid)
            faults = page_faults(kit.pid) - faults
            ms = lambda a, b: f"{1000 * (b - a):.0f} ms"
            print(f"run {run + 1}: click to first paint {ms(click, painted)}: click to the launch {ms(click, launched)}, "
                  f"to the hand-over {ms(launched, told)}, to the request {ms(told, requested)}, "
                  f"to the reply {ms(requested, replied)}, to the first paint {ms(replied, painted)} "
                  f"(the window open to its first paint {ms(opened, painted)})", flush=True)
            # The kit marks the arrival of large replies only.
            if (arrival := log.find("Host link: reading a reply of", after=click)) is None:
                print(f"  kit resident {rss:.0f} MB; {faults} page faults", flush=True)
            else:
                arrived, line = arrival
                reply_mb = float(re.search(r"reading a reply of ([0-9.]+) MB", line).group(1))
                print(f"  stand-in's share to the reply's arrival {1000 * (arrived - click):.0f} ms; "
                      f"kit's share from the reply's arrival to the first paint {1000 * (painted - arrived):.0f} ms "
                      f"(to the open window {1000 * (opened - arrived):.0f} ms); "
                      f"kit resident {rss:.0f} MB = {rss / reply_mb:.1f}x the {reply_mb:.1f} MB reply; {faults} page faults", flush=True)
            menu.click(control, ENTRY)  # closes it again
            log.wait_for("Lumivar: key editor closed", after=painted)
    finally:
        for p in (kit, host):
            if p is not None:
                p.terminate()
                p.wait()
        shutil.rmtree(home, ignore_errors=True)


main()
