function expect_error (f, message)
  % Calls f and checks that it fails with exactly this message.
  try
    f ();
  catch err
    if (! strcmp (err.message, message))
      error ('expected error "%s", got "%s"', message, err.message);
    end
    return;
  end
  error ('expected error "%s", but the call succeeded', message);
end
