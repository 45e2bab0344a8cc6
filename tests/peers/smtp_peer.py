#!/usr/bin/python3
"""A local SMTP server for tests: TLS from the first byte (smtps) with a
self-signed certificate, and AUTH (PLAIN, LOGIN) for one account.

  smtp_peer.py --cert-dir DIR [--user NAME] [--password TEXT] [--stall STEP]

Makes DIR/cert.pem and DIR/key.pem (for IP 127.0.0.1) unless present, listens
on a free 127.0.0.1 port and prints "PORT <n>". Mail is taken only after a
successful AUTH. Each message received is reported on one JSON line:

  {"mail_from": "a@b", "rcpt_tos": ["c@d"], "auth_user": "NAME",
   "data": the raw message, one character per byte (Latin-1),
   "headers": [[name, decoded value], ...] in order,
   "addresses": {"From": [[display name, address]], "To": [...], ...},
   "body": the decoded text body, "defects": what Python's parser objected to}

With --stall the server never answers at one step of the dialogue: "greeting"
(no 220 after the TLS handshake), "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "dot"
(the message's final "." is not confirmed, and the message is not reported) or
"QUIT" (the message is taken, the closing QUIT never confirmed).

It ends when standard input closes.
"""
import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

from peer_common import make_certificate

ADDRESS_HEADERS = ("From", "To", "Cc", "Bcc", "Reply-To", "Sender")


def parsed(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    headers = [[name, str(value)] for name, value in msg.items()]
    addresses = {}
    for name in ADDRESS_HEADERS:
        values = msg.get_all(name)
        if values:
            addresses[name] = [[a.display_name, a.addr_spec] for v in values for a in v.addresses]
    defects = [type(d).__name__ for d in msg.defects]
    for name, value in msg.items():
        defects += [f"{name}: {type(d).__name__}" for d in getattr(value, "defects", ())]
    try:
        body = msg.get_content()
    except Exception as error:  # a body the parser cannot decode
        body = None
        defects.append(f"body: {error}")
    return headers, addresses, body, defects


class Handler:
    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or b""
        headers, addresses, body, defects = parsed(raw)
        report = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                  "auth_user": session.auth_data, "data": raw.decode("latin-1"),
                  "headers": headers, "addresses": addresses, "body": body, "defects": defects}
        sys.stdout.write(json.dumps(report, ensure_ascii=True) + "\n")
        sys.stdout.flush()  # before the client hears that the mail was taken
        return "250 Message accepted"


# -- Stalls --

STALL_STEPS = ("greeting", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "dot", "QUIT")
STALL_SECONDS = 3600


def stalling_smtp(step):
    """The SMTP class that never answers at the step (None: a plain SMTP)."""
    if step is None:
        return SMTP

    class Stalling(SMTP):
        async def push(self, status):
            if step == "greeting" and status.startswith("220 "):
                await asyncio.sleep(STALL_SECONDS)
            await super().push(status)

    async def never_answer(self, arg):
        await asyncio.sleep(STALL_SECONDS)

    if step in ("EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"):
        setattr(Stalling, "smtp_" + step, never_answer)
    return Stalling


class StallingHandler:
    """Takes the message after its final "." and never confirms it."""
    async def handle_DATA(self, server, session, envelope):
        await asyncio.sleep(STALL_SECONDS)
        return "250 Message accepted"


def authenticator_for(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode() and auth_data.password == password.encode())
        return AuthResult(success=ok, handled=False, auth_data=user if ok else None)
    return authenticate


async def serve(args):
    cert, key = make_certificate(args.cert_dir)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)
    loop = asyncio.get_running_loop()
    authenticate = authenticator_for(args.user, args.password)
    # TLS is implicit, which aiosmtpd does not count as TLS for AUTH.
    smtp = stalling_smtp(args.stall)
    handler = StallingHandler if args.stall == "dot" else Handler
    await loop.create_server(
        lambda: smtp(handler(), hostname="127.0.0.1", authenticator=authenticate,
                     auth_required=True, auth_require_tls=False),
        sock=sock, ssl=context)
    print("PORT %d" % sock.getsockname()[1], flush=True)
    # The test that started us is gone when our input closes.
    await loop.run_in_executor(None, sys.stdin.buffer.read)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert-dir", required=True)
    parser.add_argument("--user", default="mailer@example.org")
    parser.add_argument("--password", default="correio-secreto")
    parser.add_argument("--stall", choices=STALL_STEPS)
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
