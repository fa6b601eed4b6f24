#!/usr/bin/perl
# Starts a command with some signals ignored or blocked, as an unusual parent leaves them
# (nohup, a script's background job, a service manager):
#   with-signals.pl ignored|blocked SIGNAL... -- COMMAND [ARGUMENT...]
# Ignored dispositions and the signal mask both survive the exec.
use strict;
use warnings;
use POSIX qw(SIG_BLOCK);

my $how = shift @ARGV // '';
die "usage: with-signals.pl ignored|blocked SIGNAL... -- COMMAND...\n"
  unless $how eq 'ignored' || $how eq 'blocked';
my @names;
push @names, shift @ARGV while @ARGV && $ARGV[0] ne '--';
shift @ARGV;
die "no command\n" unless @ARGV;

if ($how eq 'ignored') {
  $SIG{$_} = 'IGNORE' for @names;
} else {
  my $set = POSIX::SigSet->new(map { eval "POSIX::SIG$_()" // die "no signal $_\n" } @names);
  POSIX::sigprocmask(SIG_BLOCK, $set) or die "sigprocmask: $!\n";
}
exec { $ARGV[0] } @ARGV or die "cannot start $ARGV[0]: $!\n";
