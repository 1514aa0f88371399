#!/usr/bin/env python3
"""Clicks an entry of the host stand-in's Plug-ins menu, as a user would in the host.

    scripts/host-menu-click.py ["Lumivar Studio 2026.10.15"] [--port 1898] [--timeout 30]

The stand-in must run with --control. Plug-ins the kit installed after the stand-in started are
loaded first, so their menu entries exist. --timeout bounds each wait for the stand-in, in seconds;
a loaded machine loads plug-ins slowly, so the tests give their own hang limit."""
import base64, json, os, socket, struct, sys


def connect(port, timeout=30):
    sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += sock.recv(1)
    if b" 101 " not in head.split(b"\r\n")[0]:
        sys.exit("the stand-in refused the connection: " + head.decode(errors="replace"))
    return sock


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            sys.exit("the stand-in closed the connection")
        data += chunk
    return data


def send_frame(sock, opcode, payload):
    """One masked frame from the client, as WebSocket clients must send them."""
    mask = os.urandom(4)
    length = len(payload)
    if length < 126:
        size = bytes([0x80 | length])
    elif length < 1 << 16:
        size = bytes([0x80 | 126]) + struct.pack(">H", length)
    else:
        size = bytes([0x80 | 127]) + struct.pack(">Q", length)
    sock.sendall(bytes([0x80 | opcode]) + size + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))


def read_frame(sock):
    """(final, opcode, payload) of the next frame; the server's frames are not masked."""
    first, second = read_exact(sock, 2)
    length = second & 0x7F
    if length == 126:
        length = struct.unpack(">H", read_exact(sock, 2))[0]
    elif length == 127:
        length = struct.unpack(">Q", read_exact(sock, 8))[0]
    return bool(first & 0x80), first & 0x0F, read_exact(sock, length)


def read_message(sock):
    """The next whole data message: the stand-in sends a long reply in several frames, and control
    frames may stand between them."""
    opcode, parts = None, []
    while True:
        final, frame_opcode, payload = read_frame(sock)
        if frame_opcode == 8:
            code = struct.unpack(">H", payload[:2])[0] if len(payload) >= 2 else None
            sys.exit(f"the stand-in closed the connection ({code}: {payload[2:].decode(errors='replace')})")
        if frame_opcode == 9:
            send_frame(sock, 10, payload)
            continue
        if frame_opcode == 10:
            continue
        if frame_opcode != 0:
            opcode, parts = frame_opcode, []
        parts.append(payload)
        if final:
            return opcode, b"".join(parts)


def request(sock, message):
    send_frame(sock, 1, json.dumps(message).encode())
    while True:
        opcode, body = read_message(sock)
        if opcode == 1:
            reply = json.loads(body)
            if reply.get("message") == "hostsimControlResponse":
                if not reply.get("ok"):
                    sys.exit(f"{message['command']}: {reply}")
                return reply.get("result")


def control(sock, command, **fields):
    return request(sock, {"message": "hostsimControl", "command": command, **fields})


def plugin_folder(env):
    """The folder the kit installs its plug-ins into."""
    data = env.get("XDG_DATA_HOME") or os.path.join(env.get("HOME") or os.path.expanduser("~"), ".local", "share")
    return os.path.join(data, "Avid", "Sibelius", "Plugins", "(O) Orvanta Tools")


def ensure_entry(sock, entry, env=os.environ):
    """Loads the plug-ins the kit (run with env) installed after the stand-in started, when the entry
    is not yet in the menu."""
    if entry not in [e["text"] for e in control(sock, "menuEntries")]:
        control(sock, "loadPlugins", folder=plugin_folder(env))
        control(sock, "runInitialize")


def click(sock, entry):
    """Clicks the entry; returns once the stand-in has run its plug-in."""
    return control(sock, "clickMenu", entry=entry)


def take_option(args, name, default):
    """The value after name in args (taken out of them), or the default."""
    if name not in args:
        return default
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def main():
    args = sys.argv[1:]
    port = int(take_option(args, "--port", 1898))
    timeout = float(take_option(args, "--timeout", 30))
    entry = args[0] if args else "Lumivar Studio 2026.10.15"
    sock = connect(port, timeout)
    ensure_entry(sock, entry)
    print(json.dumps(click(sock, entry)))


if __name__ == "__main__":
    main()
